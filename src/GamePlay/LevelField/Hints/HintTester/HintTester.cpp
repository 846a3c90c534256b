/*
 * Searches the board row by row for a piece that one step would bring into a line of three,
 * testing each piece against the table of offsets and stopping at the first fit.
 */
#include "GamePlay/LevelField/Hints/HintTester/HintTester.h"

#include "Common/Items/Item.h"
#include "GamePlay/LevelField/Hints/HintTester/AllSwapToMathCombinationsData.h"
#include "GamePlay/LevelField/LevelData.h"

bool HintTester::GetItemsThatMustBeSwapped(FromToIntCoords* result) const
{
    const int width = mBoard->Width();
    const int height = mBoard->Height();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (CanBeSwappedToFormMath(x, y, result)) return true;
        }
    }
    return false;
}

bool HintTester::CanBeSwappedToFormMath(int x, int y, FromToIntCoords* result) const
{
    const GamePlay::LevelField::LevelData& board = *mBoard;
    const int t = board.GetType(x, y);
    if (!Item::IsSwapable(t)) return false;
    for (const SwapToMathCombination& c : AllSwapToMathCombinationsData::Combinations) {
        // Offsets are not clipped to the board: at x = 0 an offset of -2 asks for column -2, so
        // GetType has to answer for cells outside.
        const int s = board.GetType(x + c.secondItemX, y + c.secondItemY);
        const int u = board.GetType(x + c.thirdItemX, y + c.thirdItemY);
        const int h = board.GetType(x + c.hindranceItemX, y + c.hindranceItemY);
        // The neighbour must be swapable too, since it moves into the piece's old cell.
        if (Item::ThreeItemsMatchWithEachOther(t, s, u) && Item::IsSwapable(h)) {
            if (result != nullptr) result->SetTo(x, y, x + c.hindranceItemX, y + c.hindranceItemY);
            return true;
        }
    }
    return false;
}
