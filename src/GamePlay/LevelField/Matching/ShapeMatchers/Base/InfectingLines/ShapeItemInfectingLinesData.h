/*
 * A record filled in steps: reset it, set the cell, then add directions. Reset clears both the
 * position and the lines, while setting the position leaves the lines alone.
 */
#pragma once

#include <array>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Structs/IntPoint.h"

// One shooting cell of a shape with the directions of its lines.
class ShapeItemInfectingLinesData : public IDeleteable {
public:
    static constexpr int MAX_INFECTING_LINES = 4;

    ShapeItemInfectingLinesData() { Reset(); }

    void Reset();
    void SetInfectingItemData(int x, int y) { mInfectingItemPos.SetTo(x, y); }
    // The two coordinate getters return double although the position is set from ints;
    // InfectingItemPos instead gives a reference to the point inside this record.
    double InfectingItemPosX() const { return mInfectingItemPos.x; }
    double InfectingItemPosY() const { return mInfectingItemPos.y; }
    const IntPoint& InfectingItemPos() const { return mInfectingItemPos; }
    void AddInfectingLineData(int direction);
    int CountInfectingLines() const { return mCountInfectingLines; }
    int GetInfectingLineDirection(int i) const;
    void Delete() override { Reset(); }

private:
    IntPoint mInfectingItemPos;
    std::array<int, MAX_INFECTING_LINES> mInfectingLines{};
    int mCountInfectingLines = 0;
};
