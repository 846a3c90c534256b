#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPlacementUpdater.h"

// The praise counters of one move; the praise messages themselves are not shown yet.
class RewardingMessageController : public IPlacementUpdater, public IDeleteable {
public:
    void Reset()
    {
        mScore = mBerries = mCascades = mMatches = 0;
    }
    void IncrementScore(int points) { mScore += points; }
    void IncrementBerriesCount(int count) { mBerries += count; }
    void IncrementCascadesCount() { ++mCascades; }
    void IncrementMatchesCount() { ++mMatches; }
    void OnAllCascadesDone() {}
    int MoveScore() const { return mScore; }
    int Cascades() const { return mCascades; }
    void OnResize() override {}
    void OnNormalizeCoords() override {}
    void Delete() override {}

private:
    int mScore = 0;
    int mBerries = 0;
    int mCascades = 0;
    int mMatches = 0;
};
