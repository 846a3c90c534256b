/*
 * Fills and reads the table of a shape's shooting cells. A cell is added once, then its directions
 * one at a time by looking the cell up by position; reading copies one record out by index. A full
 * table, a repeated cell, an unlisted cell or a bad index is reported through FatalError.
 */
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/InfectingLines/ShapeItemsInfectingLinesData.h"

#include <string>

#include "Common/Utils/UtilFunctions.h"

namespace {
std::string Cell(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }
}  // namespace

void ShapeItemsInfectingLinesData::AddInfectingItem(int x, int y)
{
    if (mCountItems >= MAX_INFECTING_ITEMS_IN_SHAPE) UtilFunctions::FatalError("ShapeItemsInfectingLinesData::AddInfectingItem - too much elements");
    for (int i = 0; i < mCountItems; ++i) {
        if (mItemsInfectingLinesData[static_cast<size_t>(i)].InfectingItemPos().IsEqualWith(IntPoint(x, y))) {
            UtilFunctions::FatalError("ShapeItemsInfectingLinesData::AddInfectingItem - added twice: " + Cell(x, y));
        }
    }
    auto& record = mItemsInfectingLinesData[static_cast<size_t>(mCountItems++)];
    // Slots are reused between shapes and the table's own Reset only zeroes the count, so
    // directions left by an earlier shape must be cleared here.
    record.Reset();
    record.SetInfectingItemData(x, y);
}

void ShapeItemsInfectingLinesData::AddInfectingLineForInfectingItem(int x, int y, int direction)
{
    for (int i = 0; i < mCountItems; ++i) {
        auto& record = mItemsInfectingLinesData[static_cast<size_t>(i)];
        if (record.InfectingItemPos().IsEqualWith(IntPoint(x, y))) {
            record.AddInfectingLineData(direction);
            return;
        }
    }
    UtilFunctions::FatalError("ShapeItemsInfectingLinesData::AddInfectingLineForInfectingItem - infecting item not exist: " + Cell(x, y));
}

void ShapeItemsInfectingLinesData::GetInfectingItemData(int i, ShapeItemInfectingLinesData& out) const
{
    if (i < 0 || i >= mCountItems) UtilFunctions::FatalError("ShapeItemsInfectingLinesData::GetInfectingItemData - wrong index: " + std::to_string(i));
    const auto& record = mItemsInfectingLinesData[static_cast<size_t>(i)];
    out.Reset();
    out.SetInfectingItemData(record.InfectingItemPos().x, record.InfectingItemPos().y);
    // Lines go through the checked adder, so out has to be reset first: a direction it still held
    // would be reported as added twice.
    for (int d = 0; d < record.CountInfectingLines(); ++d) out.AddInfectingLineData(record.GetInfectingLineDirection(d));
}
