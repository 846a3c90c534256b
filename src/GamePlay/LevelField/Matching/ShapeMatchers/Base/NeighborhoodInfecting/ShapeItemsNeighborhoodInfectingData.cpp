/*
 * Builds and reads the per-shape table, in which records are found by the position of their
 * infecting cell. A cell must be added before hits can be attached to it. Records are reused
 * between shapes, and each is wiped at the moment it is taken.
 */
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/NeighborhoodInfecting/ShapeItemsNeighborhoodInfectingData.h"

#include <string>

#include "Common/Utils/UtilFunctions.h"

namespace {
std::string Cell(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }
}  // namespace

void ShapeItemsNeighborhoodInfectingData::AddInfectingItem(int x, int y)
{
    if (mCountItems >= MAX_INFECTING_ITEMS_IN_SHAPE) {
        UtilFunctions::FatalError("ShapeItemsNeighborhoodInfectingData::AddInfectingItem - too much elements");
    }
    // Positions have to be unique, because the lookup stops at the first match and a second record
    // for the same cell would never receive a hit.
    for (int i = 0; i < mCountItems; ++i) {
        if (mItemsNeighborhoodInfectingData[static_cast<size_t>(i)].InfectingItemPos().IsEqualWith(IntPoint(x, y))) {
            UtilFunctions::FatalError("ShapeItemsNeighborhoodInfectingData::AddInfectingItem - added twice: " + Cell(x, y));
        }
    }
    auto& record = mItemsNeighborhoodInfectingData[static_cast<size_t>(mCountItems++)];
    // The table's own Reset only sets the count to zero, so this slot may still hold the hits of
    // an earlier shape.
    record.Reset();
    record.SetInfectingItemData(x, y);
}

void ShapeItemsNeighborhoodInfectingData::AddInfectedCellDataForInfectingItem(int ix, int iy, int cx, int cy)
{
    for (int i = 0; i < mCountItems; ++i) {
        auto& record = mItemsNeighborhoodInfectingData[static_cast<size_t>(i)];
        if (record.InfectingItemPos().IsEqualWith(IntPoint(ix, iy))) {
            record.AddInfectedCellData(cx, cy);
            return;
        }
    }
    // Reached only when no record has the position, which means the caller attached a hit before
    // adding its cell.
    UtilFunctions::FatalError("ShapeItemsNeighborhoodInfectingData::AddInfectedCellDataForInfectingItem - infecting item not exist: " + Cell(ix, iy));
}

void ShapeItemsNeighborhoodInfectingData::GetInfectingItemData(int i, ShapeItemNeighborhoodInfectingData& out) const
{
    if (i < 0 || i >= mCountItems) UtilFunctions::FatalError("ShapeItemsNeighborhoodInfectingData::idx - wrong index: " + std::to_string(i));
    const auto& record = mItemsNeighborhoodInfectingData[static_cast<size_t>(i)];
    // The caller gets a copy in its own record, replacing whatever was there, so later changes to
    // the table don't reach it.
    out.Reset();
    out.SetInfectingItemData(record.InfectingItemPos().x, record.InfectingItemPos().y);
    IntPoint cell;
    for (int c = 0; c < record.CountInfectedCells(); ++c) {
        record.GetInfectedCellPos(c, cell);
        out.AddInfectedCellData(cell.x, cell.y);
    }
}
