#pragma once

#include "GamePlay/LevelField/Matching/InMatchItemExplosion/InMatchItemExplosion.h"

// 80 particles, fading as they fly: a five-line and a closing jar.
class InMatchItemBigExplosion : public InMatchItemExplosion {
public:
    static constexpr int PARTICLES_COUNT = 80;

    explicit InMatchItemBigExplosion(const std::shared_ptr<engine::Texture>& particle)
        : InMatchItemExplosion({PARTICLES_COUNT, "MatchFXParticleBig", 3 * 0.07, 3 * 0.03, 0.6, 3 * 0.2, 3 * 0.15, true}, particle)
    {
    }
};
