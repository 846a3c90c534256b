/*
 * Keeps the directions of one shooting cell in a fixed array whose first mCountInfectingLines
 * slots are valid. A fifth direction, a repeated one or a read outside the valid slots is reported
 * through FatalError.
 */
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/InfectingLines/ShapeItemInfectingLinesData.h"

#include <string>

#include "Common/Utils/UtilFunctions.h"

void ShapeItemInfectingLinesData::Reset()
{
    // These coordinates lie off the board, so an unset record matches no real cell. Old directions
    // stay in the array, hidden by the zero count.
    mInfectingItemPos.SetTo(-999, -999);
    mCountInfectingLines = 0;
}

void ShapeItemInfectingLinesData::AddInfectingLineData(int direction)
{
    if (mCountInfectingLines >= MAX_INFECTING_LINES) {
        UtilFunctions::FatalError("ShapeItemInfectingLinesData::AddInfectingLineData - too much infecting lines");
    }
    for (int i = 0; i < mCountInfectingLines; ++i) {
        if (mInfectingLines[static_cast<size_t>(i)] == direction) {
            UtilFunctions::FatalError("ShapeItemInfectingLinesData::AddInfectingLineData - added twice: " + std::to_string(direction));
        }
    }
    mInfectingLines[static_cast<size_t>(mCountInfectingLines++)] = direction;
}

int ShapeItemInfectingLinesData::GetInfectingLineDirection(int i) const
{
    if (i < 0 || i >= mCountInfectingLines) {
        UtilFunctions::FatalError("ShapeItemInfectingLinesData::GetInfectingLineDirection - wrong index: " + std::to_string(i));
    }
    return mInfectingLines[static_cast<size_t>(i)];
}
