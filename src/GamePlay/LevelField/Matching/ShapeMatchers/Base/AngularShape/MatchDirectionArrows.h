#pragma once

#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/AngularShape/AngularShape.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ShapeEffects/ShapeArrows.h"

namespace AngularShapeFX {

// One arrow from the far end of each arm, a step after the arm's last cell.
class MatchDirectionArrows : public ShapeArrows {
public:
    static constexpr int MAX_DIRECTIONS = 4;

    MatchDirectionArrows(const std::shared_ptr<engine::Texture>& arrow, ShapeEffectsStage stage)
        : ShapeArrows("MatchDirectionArrows", MAX_DIRECTIONS, AngularShape::ANIMATION_SPREAD_SPEED, 0, arrow, std::move(stage))
    {
    }
};

}  // namespace AngularShapeFX
