/*
 * Supplies the flower test to the shared base, whose Remove checks the piece's type before it
 * empties the cell.
 */
#pragma once

#include "GamePlay/LevelField/ItemsHandlers/ItemHandlerBase.h"
#include "Common/Items/Item.h"

// Flowers: they take no taps or drags.
class FlowersHandler : public ItemHandlerBase {
public:
    FlowersHandler() : ItemHandlerBase(&Item::IsFlower, "Is not flower", false) {}
    void RemoveFlower(int x, int y, bool releaseToPool = true, bool updateBoard = true) { Remove(x, y, releaseToPool, updateBoard); }
};
