#pragma once

#include "Common/Items/Item.h"
#include "GamePlay/LevelField/ItemsHandlers/ItemHandlerBase.h"

// Berries, plain and iced: taps and drags go to the swap rules, which refuse the iced ones.
class BerriesHandler : public ItemHandlerBase {
public:
    BerriesHandler() : ItemHandlerBase(&Item::IsBerry, "is not berry", true) {}
    void RemoveBerry(int x, int y, bool releaseToPool = true, bool updateBoard = true, bool releaseGinger = true)
    {
        Remove(x, y, releaseToPool, updateBoard, releaseGinger);
    }
};
