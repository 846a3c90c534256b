#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/AnimalsActions/Actions/AnimalSteps.h"
#include "GamePlay/LevelField/AnimalsActions/Actions/CountedStep.h"

// Starts one operation on each of several handlers at once and calls back when every one
// that started has finished.
class HandlersJoin : public IDeleteable {
public:
    bool IsActive() const { return mStep.IsActive(); }
    void Delete() override { mStep.Drop(); }

protected:
    HandlersJoin(const std::string& className, const std::string& operation, std::vector<AnimalSteps::Step> steps);
    bool Run(std::function<void()> onComplete);

private:
    std::string mBusyText;
    std::vector<AnimalSteps::Step> mSteps;
    CountedStep mStep;
};
