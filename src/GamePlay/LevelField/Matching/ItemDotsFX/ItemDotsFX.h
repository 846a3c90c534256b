/*
 * Binds the shared three-image burst to the dot textures and their track group, with alpha
 * following the frames.
 */
#pragma once

#include "GamePlay/LevelField/Matching/ItemDotsFX/ItemBurstFX.h"

// A burst of three fading dots.
class ItemDotsFX : public ItemBurstFX {
public:
    static constexpr int DOTS_COUNT = 3;

    explicit ItemDotsFX(const std::vector<std::shared_ptr<engine::Texture>>& dots)
        : ItemBurstFX(dots, "ByMatchInfectedItemParticles", true, "ItemDotsFX")
    {
    }
};
