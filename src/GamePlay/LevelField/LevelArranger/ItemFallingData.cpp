/*
 * Stores one path in a vector whose first mCountSteps cells are valid. Reset only lowers the
 * count, so a reused record keeps its storage.
 */
#include "GamePlay/LevelField/LevelArranger/ItemFallingData.h"

#include <cstddef>
#include <string>

#include "Common/Utils/UtilFunctions.h"

ItemFallingData::ItemFallingData(int capacity) : mTrajectory(static_cast<size_t>(capacity > 0 ? capacity : 1)) {}

void ItemFallingData::Reset()
{
    mCountSteps = 0;
    mIsNewOnLevel = false;
    mStepWhereWasAdded = -1;
    mItemType = -1;
}

void ItemFallingData::AddStep(int x, int y)
{
    // Growing can move the storage, so references from GetStep or GetLastStep must not be used
    // after adding a step.
    if (static_cast<size_t>(mCountSteps) == mTrajectory.size()) mTrajectory.emplace_back();
    mTrajectory[static_cast<size_t>(mCountSteps)].SetTo(x, y);
    ++mCountSteps;
}

const IntPoint& ItemFallingData::GetStep(int index) const
{
    if (index < 0 || index >= mCountSteps) {
        UtilFunctions::FatalError("ItemFallingData::GetStep - wrong idx: " + std::to_string(index) + ", count: " + std::to_string(mCountSteps));
    }
    return mTrajectory[static_cast<size_t>(index)];
}

void ItemFallingData::Normalize()
{
    // For example, (1,1), (1,2), (1,2), (1,2) shrinks to its first two cells, while (1,1), (1,1)
    // shrinks to one cell and is then emptied.
    while (mCountSteps >= 2 && mTrajectory[static_cast<size_t>(mCountSteps - 1)].IsEqualWith(mTrajectory[static_cast<size_t>(mCountSteps - 2)])) {
        --mCountSteps;
    }
    if (mCountSteps < 2) mCountSteps = 0;
}

void ItemFallingData::Delete()
{
    mTrajectory.clear();
    mCountSteps = 0;
}
