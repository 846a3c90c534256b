/*
 * Ties the shared touch and removal code to Item::IsHamster; by default RemoveHamster clears both
 * grids and pools the piece.
 */
#pragma once

#include "GamePlay/LevelField/ItemsHandlers/ItemHandlerBase.h"
#include "Common/Items/Item.h"

// Hamsters: swapped like berries.
class HamstersHandler : public ItemHandlerBase {
public:
    HamstersHandler() : ItemHandlerBase(&Item::IsHamster, "Is not hamster", true) {}
    void RemoveHamster(int x, int y, bool releaseToPool = true, bool updateBoard = true) { Remove(x, y, releaseToPool, updateBoard); }
};
