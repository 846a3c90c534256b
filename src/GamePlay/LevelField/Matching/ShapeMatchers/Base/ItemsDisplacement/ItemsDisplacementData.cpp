/*
 * Appends pushes to a fixed table and copies them out by index; a full table or a bad index is
 * reported through FatalError. Cells are not checked for repeats, so one cell may be listed more
 * than once.
 */
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ItemsDisplacement/ItemsDisplacementData.h"

#include <string>

#include "Common/Utils/UtilFunctions.h"

void ItemsDisplacementData::AddItemDisplacementData(int x, int y, double fx, double fy)
{
    if (mCountItems >= MAX_DISPLACEMENTS_COUNT) UtilFunctions::FatalError("ItemsDisplacementData::AddItemDisplacementData - too much elements");
    auto& record = mItemsDisplacementData[static_cast<size_t>(mCountItems++)];
    record.Reset();
    record.SetItemDisplacementData(x, y, fx, fy);
}

void ItemsDisplacementData::GetItemDisplacementData(int i, ItemDisplacementData& out) const
{
    if (i < 0 || i >= mCountItems) UtilFunctions::FatalError("ItemsDisplacementData::GetItemDisplacementData - wrong index: " + std::to_string(i));
    const auto& record = mItemsDisplacementData[static_cast<size_t>(i)];
    out.Reset();
    // The caller gets a copy, so changing out leaves the table as it was.
    out.SetItemDisplacementData(record.ItemPosX(), record.ItemPosY(), record.ForceX(), record.ForceY());
}
