/*
 * Stores the records of one shape in a fixed array that is reused from shape to shape. The fills
 * write it, and readers walk it from index 0 up to the count.
 */
#pragma once

#include <array>

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/NeighborhoodInfecting/ShapeItemNeighborhoodInfectingData.h"

// The neighbour hits of one shape: hitting cells in the order added, each with its cells.
class ShapeItemsNeighborhoodInfectingData : public IDeleteable {
public:
    static constexpr int MAX_INFECTING_ITEMS_IN_SHAPE = 15;

    // Leaves the records as they are; AddInfectingItem clears each one when it is taken again.
    void Reset() { mCountItems = 0; }
    void AddInfectingItem(int x, int y);
    void AddInfectedCellDataForInfectingItem(int ix, int iy, int cx, int cy);
    int CountInfectingItems() const { return mCountItems; }
    void GetInfectingItemData(int i, ShapeItemNeighborhoodInfectingData& out) const;
    void Delete() override { mCountItems = 0; }

private:
    std::array<ShapeItemNeighborhoodInfectingData, MAX_INFECTING_ITEMS_IN_SHAPE> mItemsNeighborhoodInfectingData{};
    int mCountItems = 0;
};
