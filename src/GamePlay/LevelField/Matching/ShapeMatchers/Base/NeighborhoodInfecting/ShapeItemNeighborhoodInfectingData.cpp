/*
 * Keeps the hit list of a single cell, with the count deciding which array entries are valid.
 * Adding checks for room and duplicates, and reading checks the index, with a fatal error on
 * failure.
 */
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/NeighborhoodInfecting/ShapeItemNeighborhoodInfectingData.h"

#include <string>

#include "Common/Utils/UtilFunctions.h"

void ShapeItemNeighborhoodInfectingData::Reset()
{
    // The position is a marker far from the board. Old cells stay in the array but can't be read
    // once the count is zero.
    mInfectingItemPos.SetTo(-999, -999);
    mCountInfectedCells = 0;
}

void ShapeItemNeighborhoodInfectingData::AddInfectedCellData(int x, int y)
{
    if (mCountInfectedCells >= MAX_INFECTED_CELLS) {
        UtilFunctions::FatalError("ShapeItemNeighborhoodInfectingData::AddInfectedCellData - too much infected cells");
    }
    // Only this record is searched, so two cells of a shape may both hit the same outside cell.
    for (int i = 0; i < mCountInfectedCells; ++i) {
        if (mInfectedCells[static_cast<size_t>(i)].x == x && mInfectedCells[static_cast<size_t>(i)].y == y) {
            UtilFunctions::FatalError("ShapeItemNeighborhoodInfectingData::AddInfectedCellData - added twice: (" + std::to_string(x) + ", " +
                                      std::to_string(y) + ")");
        }
    }
    mInfectedCells[static_cast<size_t>(mCountInfectedCells++)].SetTo(x, y);
}

void ShapeItemNeighborhoodInfectingData::GetInfectedCellPos(int i, IntPoint& out) const
{
    if (i < 0 || i >= mCountInfectedCells) {
        UtilFunctions::FatalError("ShapeItemNeighborhoodInfectingData::GetInfectedCellPos - wrong index: " + std::to_string(i));
    }
    out = mInfectedCells[static_cast<size_t>(i)];
}
