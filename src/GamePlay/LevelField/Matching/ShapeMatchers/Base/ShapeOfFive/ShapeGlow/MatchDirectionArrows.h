/*
 * Adds no state or behaviour to ShapeArrows: the constructor only hands it fixed settings, among
 * them the spread speed constant that the shine and the silhouettes use too.
 */
#pragma once

#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ShapeEffects/ShapeArrows.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ShapeOfFive/ShapeOfFive.h"

namespace ShapeGlow {

// Two arrows flying out of the line's ends.
class MatchDirectionArrows : public ShapeArrows {
public:
    static constexpr int MAX_DIRECTIONS = 2;

    MatchDirectionArrows(const std::shared_ptr<engine::Texture>& arrow, ShapeEffectsStage stage)
        : ShapeArrows("MatchDirectionArrows", MAX_DIRECTIONS, ShapeOfFive::ANIMATION_SPREAD_SPEED, 2, arrow, std::move(stage))
    {
    }
};

}  // namespace ShapeGlow
