/*
 * Supplies Item::IsFire as the kind test; RemoveFire can clear just the visible cell when
 * updateBoard is false.
 */
#pragma once

#include "GamePlay/LevelField/ItemsHandlers/ItemHandlerBase.h"
#include "Common/Items/Item.h"

// Fires: they take no taps or drags.
class FiresHandler : public ItemHandlerBase {
public:
    FiresHandler() : ItemHandlerBase(&Item::IsFire, "Is not fire", false) {}
    void RemoveFire(int x, int y, bool releaseToPool = true, bool updateBoard = true) { Remove(x, y, releaseToPool, updateBoard); }
};
