#pragma once

#include "GamePlay/LevelField/ItemsHandlers/ItemHandlerBase.h"
#include "Common/Items/Item.h"

// Honey jars: they take no taps or drags.
class HoneyHandler : public ItemHandlerBase {
public:
    HoneyHandler() : ItemHandlerBase(&Item::IsHoney, "Is not Honey", false) {}
    void RemoveHoney(int x, int y, bool releaseToPool = true, bool updateBoard = true) { Remove(x, y, releaseToPool, updateBoard); }
};
