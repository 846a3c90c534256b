/*
 * Sets up the shared base for foxes; RemoveFox drops the piece pointer that the base's Remove
 * returns.
 */
#pragma once

#include "GamePlay/LevelField/ItemsHandlers/ItemHandlerBase.h"
#include "Common/Items/Item.h"

// Foxes: they take no taps or drags.
class FoxesHandler : public ItemHandlerBase {
public:
    FoxesHandler() : ItemHandlerBase(&Item::IsFox, "Is not fox", false) {}
    void RemoveFox(int x, int y, bool releaseToPool = true, bool updateBoard = true) { Remove(x, y, releaseToPool, updateBoard); }
};
