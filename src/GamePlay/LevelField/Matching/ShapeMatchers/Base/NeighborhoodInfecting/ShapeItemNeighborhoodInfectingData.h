/*
 * Holds one record in a fixed array, so filling it allocates nothing. A record is reset, given its
 * position and then given its hits.
 */
#pragma once

#include <array>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Structs/IntPoint.h"

// One hitting cell of a shape with the outside cells it touches.
class ShapeItemNeighborhoodInfectingData : public IDeleteable {
public:
    // A cell has four direct neighbours, so four entries are enough for any position.
    static constexpr int MAX_INFECTED_CELLS = 4;

    ShapeItemNeighborhoodInfectingData() { Reset(); }

    void Reset();
    // Changes the position only; hits already stored stay, so Reset has to come first when a
    // record is reused.
    void SetInfectingItemData(int x, int y) { mInfectingItemPos.SetTo(x, y); }
    double InfectingItemPosX() const { return mInfectingItemPos.x; }
    double InfectingItemPosY() const { return mInfectingItemPos.y; }
    const IntPoint& InfectingItemPos() const { return mInfectingItemPos; }
    void AddInfectedCellData(int x, int y);
    int CountInfectedCells() const { return mCountInfectedCells; }
    void GetInfectedCellPos(int i, IntPoint& out) const;
    void Delete() override { Reset(); }

private:
    IntPoint mInfectingItemPos;
    std::array<IntPoint, MAX_INFECTED_CELLS> mInfectedCells{};
    int mCountInfectedCells = 0;
};
