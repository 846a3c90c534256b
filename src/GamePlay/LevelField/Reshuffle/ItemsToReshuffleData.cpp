/*
 * Sizes the reshuffle vectors once and prepares them for reuse.
 */
#include "GamePlay/LevelField/Reshuffle/ItemsToReshuffleData.h"

#include <algorithm>

ItemsToReshuffleData::ItemsToReshuffleData(int capacity)
    : mTypes(static_cast<size_t>(std::max(capacity, 0)), 0)
    , mFreeCells(mTypes.size())
    , mMoves(mTypes.size())
    , mMarks(mTypes.size(), false)
{
}

// Types, cells and moves keep their old values, so only entries below the new count are
// meaningful.
void ItemsToReshuffleData::Reset()
{
    std::fill(mMarks.begin(), mMarks.end(), false);
    mCount = 0;
}

void ItemsToReshuffleData::Delete()
{
    mTypes.clear();
    mFreeCells.clear();
    mMoves.clear();
    mMarks.clear();
    mCount = 0;
}
