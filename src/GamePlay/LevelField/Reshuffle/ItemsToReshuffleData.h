/*
 * Holds the working data of a reshuffle in parallel vectors, where one index means the same piece
 * throughout. The caller fills entries from 0 up, then stores their number with SetItemsCount.
 */
#pragma once

#include <cstddef>
#include <vector>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Structs/FromToIntCoords.h"
#include "Common/Structs/IntPoint.h"

// One entry per shuffled piece: its type, its old cell (also the cell list the filling
// fills) and its move; sized once to the board.
class ItemsToReshuffleData : public IDeleteable {
public:
    explicit ItemsToReshuffleData(int capacity);

    void Reset();
    // The two halves of a move are set at different times, so each setter writes back the other
    // half unchanged.
    void SetItemFromCoords(int i, int x, int y) { mMoves[Index(i)].SetTo(x, y, mMoves[Index(i)].xTo, mMoves[Index(i)].yTo); }
    void SetItemToCoords(int i, int x, int y) { mMoves[Index(i)].SetTo(mMoves[Index(i)].xFrom, mMoves[Index(i)].yFrom, x, y); }
    void SetItemType(int i, int type) { mTypes[Index(i)] = type; }
    int GetItemType(int i) const { return mTypes[Index(i)]; }
    void SetFreeToFill(int i, int x, int y) { mFreeCells[Index(i)].SetTo(x, y); }
    void MarkItem(int i) { mMarks[Index(i)] = true; }
    void UnmarkItem(int i) { mMarks[Index(i)] = false; }
    bool IsMarked(int i) const { return mMarks[Index(i)]; }
    void SetItemsCount(int count) { mCount = count; }
    int CountItems() const { return mCount; }
    int Capacity() const { return static_cast<int>(mTypes.size()); }
    // The vectors come back at full capacity; readers have to stop at CountItems().
    const std::vector<int>& GetItemsTypeVector() const { return mTypes; }
    const std::vector<IntPoint>& GetFreeToFillCellsVector() const { return mFreeCells; }
    const std::vector<FromToIntCoords>& GetFromToCoordsVector() const { return mMoves; }
    void Delete() override;

private:
    // No range check: i has to lie from 0 to Capacity() - 1.
    static size_t Index(int i) { return static_cast<size_t>(i); }

    std::vector<int> mTypes;
    std::vector<IntPoint> mFreeCells;
    std::vector<FromToIntCoords> mMoves;
    // Marks an entry whose target cell is already chosen, so that no second cell claims it.
    std::vector<bool> mMarks;
    int mCount = 0;
};
