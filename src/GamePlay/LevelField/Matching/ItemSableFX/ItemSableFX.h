#pragma once

#include "GamePlay/LevelField/Matching/ItemDotsFX/ItemBurstFX.h"

// A burst of three sables at full opacity; the goal widgets restart theirs, so it can stop.
class ItemSableFX : public ItemBurstFX {
public:
    static constexpr int SABLES_COUNT = 3;

    explicit ItemSableFX(const std::shared_ptr<engine::Texture>& sable)
        : ItemBurstFX({sable, sable, sable}, "ByMatchInfectedItemFX", false, "ItemSableFX")
    {
    }
    // Off the screen at once, without calling back.
    void Stop() { StopBurst(); }
};
