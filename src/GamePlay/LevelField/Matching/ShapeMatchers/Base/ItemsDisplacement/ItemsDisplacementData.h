/*
 * Only the first mCountItems records are valid, so resetting just zeroes the count and the table
 * can serve the next shape.
 */
#pragma once

#include <array>

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ItemsDisplacement/ItemDisplacementData.h"

// The pushes of one shape, in the order added.
class ItemsDisplacementData : public IDeleteable {
public:
    // Limits pushes, not cells: a cell pushed twice takes two records.
    static constexpr int MAX_DISPLACEMENTS_COUNT = 64;

    void Reset() { mCountItems = 0; }
    void AddItemDisplacementData(int x, int y, double fx, double fy);
    int CountItems() const { return mCountItems; }
    void GetItemDisplacementData(int i, ItemDisplacementData& out) const;
    void Delete() override { mCountItems = 0; }

private:
    std::array<ItemDisplacementData, MAX_DISPLACEMENTS_COUNT> mItemsDisplacementData{};
    int mCountItems = 0;
};
