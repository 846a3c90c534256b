#pragma once

#include <memory>

#include "Common/Interfaces/IDeleteable.h"

// One pattern of the pattern goal: a kind and a colour, fixed at construction.
class PatternGoal : public IDeleteable {
public:
    PatternGoal(int type, int color);
    int Type() const { return mType; }
    int Color() const { return mColor; }
    std::shared_ptr<PatternGoal> Clone() const { return std::make_shared<PatternGoal>(mType, mColor); }
    void Delete() override {}

private:
    int mType;
    int mColor;
};
