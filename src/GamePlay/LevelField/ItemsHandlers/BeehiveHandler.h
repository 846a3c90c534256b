/*
 * Ties the shared touch and removal code to Item::IsBeehive, so RemoveBeehive is fatal on a piece
 * of another kind.
 */
#pragma once

#include "GamePlay/LevelField/ItemsHandlers/ItemHandlerBase.h"
#include "Common/Items/Item.h"

// Beehives: swapped like berries.
class BeehiveHandler : public ItemHandlerBase {
public:
    BeehiveHandler() : ItemHandlerBase(&Item::IsBeehive, "Is not Beehive", true) {}
    void RemoveBeehive(int x, int y, bool releaseToPool = true, bool updateBoard = true) { Remove(x, y, releaseToPool, updateBoard); }
};
