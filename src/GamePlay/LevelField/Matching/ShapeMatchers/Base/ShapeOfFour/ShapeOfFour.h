#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Utils/UtilFunctions.h"

class ShapeData;

// Lines of this length have no presentation of their own: the coordinator never becomes active.
class ShapeOfFour : public IDeleteable {
public:
    void Start(ShapeData&)
    {
        if (mIsActive) UtilFunctions::FatalError("ShapeOfFour::Start - called when is active");
    }
    void advanceTime(double) {}
    bool IsComplete() const { return !mIsActive; }
    void Delete() override {}

private:
    bool mIsActive = false;
};
