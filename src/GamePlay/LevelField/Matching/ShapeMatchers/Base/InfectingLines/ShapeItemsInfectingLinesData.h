/*
 * A fixed-size table that can be refilled for one shape after another without allocating. Only the
 * first mCountItems records are valid.
 */
#pragma once

#include <array>

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/InfectingLines/ShapeItemInfectingLinesData.h"

// The board-crossing lines of one shape: shooting cells in the order added.
class ShapeItemsInfectingLinesData : public IDeleteable {
public:
    static constexpr int MAX_INFECTING_ITEMS_IN_SHAPE = 15;

    // Leaves the records as they are; each one is wiped when AddInfectingItem hands out its slot
    // again.
    void Reset() { mCountItems = 0; }
    void AddInfectingItem(int x, int y);
    void AddInfectingLineForInfectingItem(int x, int y, int direction);
    int CountInfectingItems() const { return mCountItems; }
    void GetInfectingItemData(int i, ShapeItemInfectingLinesData& out) const;
    void Delete() override { mCountItems = 0; }

private:
    std::array<ShapeItemInfectingLinesData, MAX_INFECTING_ITEMS_IN_SHAPE> mItemsInfectingLinesData{};
    int mCountItems = 0;
};
