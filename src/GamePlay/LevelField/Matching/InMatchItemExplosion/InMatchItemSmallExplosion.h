#pragma once

#include "GamePlay/LevelField/Matching/InMatchItemExplosion/InMatchItemExplosion.h"

// 40 particles: the sparkle on angular shapes' cells and on berries a five-line marks.
class InMatchItemSmallExplosion : public InMatchItemExplosion {
public:
    static constexpr int PARTICLES_COUNT = 40;

    explicit InMatchItemSmallExplosion(const std::shared_ptr<engine::Texture>& particle)
        : InMatchItemExplosion({PARTICLES_COUNT, "MatchFXParticle", 0, 0.07, 0.8, 0.3, 0.05, false}, particle)
    {
    }
};
