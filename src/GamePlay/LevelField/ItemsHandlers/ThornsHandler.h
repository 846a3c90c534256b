/*
 * Sets up the shared base for thorns; a RemoveThorn call on another kind ends in a fatal error
 * with the text given here.
 */
#pragma once

#include "GamePlay/LevelField/ItemsHandlers/ItemHandlerBase.h"
#include "Common/Items/Item.h"

// Thorns: they take no taps or drags.
class ThornsHandler : public ItemHandlerBase {
public:
    ThornsHandler() : ItemHandlerBase(&Item::IsThorn, "Is not thorn", false) {}
    void RemoveThorn(int x, int y, bool releaseToPool = true, bool updateBoard = true) { Remove(x, y, releaseToPool, updateBoard); }
};
