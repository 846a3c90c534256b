/*
 * Supplies Item::IsMole as the kind test, which the base's Remove applies before it changes either
 * grid.
 */
#pragma once

#include "GamePlay/LevelField/ItemsHandlers/ItemHandlerBase.h"
#include "Common/Items/Item.h"

// Moles: they take no taps or drags.
class MolesHandler : public ItemHandlerBase {
public:
    MolesHandler() : ItemHandlerBase(&Item::IsMole, "Is not mole", false) {}
    void RemoveMole(int x, int y, bool releaseToPool = true, bool updateBoard = true) { Remove(x, y, releaseToPool, updateBoard); }
};
