/*
 * Sets up the shared base for honeycombs; with releaseToPool false, RemoveHoneycomb empties the
 * cell without handing the piece to the pool.
 */
#pragma once

#include "GamePlay/LevelField/ItemsHandlers/ItemHandlerBase.h"
#include "Common/Items/Item.h"

// Honeycombs: swapped like berries.
class HoneycombHandler : public ItemHandlerBase {
public:
    HoneycombHandler() : ItemHandlerBase(&Item::IsHoneycomb, "Is not Honeycomb", true) {}
    void RemoveHoneycomb(int x, int y, bool releaseToPool = true, bool updateBoard = true) { Remove(x, y, releaseToPool, updateBoard); }
};
