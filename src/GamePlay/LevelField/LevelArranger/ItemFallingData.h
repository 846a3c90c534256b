#pragma once

#include <cstddef>
#include <vector>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Structs/IntPoint.h"

// The path of one piece in one fall and refill: cell 0 is where it stood before the
// solver step it was added in, cell i where it stands after i steps; a repeated cell is
// a step of waiting.
class ItemFallingData : public IDeleteable {
public:
    // The storage holds `capacity` cells and grows only when a run takes more steps.
    explicit ItemFallingData(int capacity);

    void Reset();
    void AddStep(int x, int y);
    int CountSteps() const { return mCountSteps; }
    // Fatal outside 0 .. CountSteps - 1.
    const IntPoint& GetStep(int index) const;
    // Null when the path is empty.
    const IntPoint* GetLastStep() const { return mCountSteps == 0 ? nullptr : &mTrajectory[static_cast<size_t>(mCountSteps - 1)]; }
    int ItemType() const { return mItemType; }
    void ItemType(int type) { mItemType = type; }
    bool IsNewOnLevel() const { return mIsNewOnLevel; }
    void IsNewOnLevel(bool value) { mIsNewOnLevel = value; }
    int StepWhereWasAdded() const { return mStepWhereWasAdded; }
    void StepWhereWasAdded(int step) { mStepWhereWasAdded = step; }
    // Drops trailing waits; a path of fewer than two cells becomes empty.
    void Normalize();
    void Delete() override;

private:
    std::vector<IntPoint> mTrajectory;
    int mCountSteps = 0;
    bool mIsNewOnLevel = false;
    int mStepWhereWasAdded = 0;
    int mItemType = 0;
};
