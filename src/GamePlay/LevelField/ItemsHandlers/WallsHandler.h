/*
 * Ties the shared removal code to Item::IsWall; RemoveWall takes grid coordinates and by default
 * also updates the level data.
 */
#pragma once

#include "GamePlay/LevelField/ItemsHandlers/ItemHandlerBase.h"
#include "Common/Items/Item.h"

// Walls: they take no taps or drags.
class WallsHandler : public ItemHandlerBase {
public:
    WallsHandler() : ItemHandlerBase(&Item::IsWall, "Is not wall", false) {}
    void RemoveWall(int x, int y, bool releaseToPool = true, bool updateBoard = true) { Remove(x, y, releaseToPool, updateBoard); }
};
