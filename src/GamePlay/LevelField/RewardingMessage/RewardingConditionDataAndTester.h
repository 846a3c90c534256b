#pragma once

#include "Common/Interfaces/IDeleteable.h"

// The counts of one move that decide its praise; only the berries raise the level.
class RewardingConditionDataAndTester : public IDeleteable {
public:
    int mCascadesCount = 0;
    int mMatchesCount = 0;
    int mScoreGained = 0;
    int mBerriesCount = 0;

    // 12 × level + 3 berries reach a level, up to 5.
    int CurrentRewardingLevel() const
    {
        for (int level = 5; level >= 1; --level)
            if (mBerriesCount >= 12 * level + 3)
                return level;
        return 0;
    }
    void Clear() { mCascadesCount = mMatchesCount = mScoreGained = mBerriesCount = 0; }
    void Delete() override {}
};
