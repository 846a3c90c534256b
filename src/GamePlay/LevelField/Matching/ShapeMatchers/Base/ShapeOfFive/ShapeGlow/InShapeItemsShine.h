#pragma once

#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ShapeEffects/ShapeCellImages.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ShapeOfFive/ShapeOfFive.h"

namespace ShapeGlow {

// A shine on each of the five cells, spreading from the middle one.
class InShapeItemsShine : public ShapeCellImages {
public:
    static constexpr int MAX_ANIMATED_ITEMS_IN_SHAPE = 5;

    InShapeItemsShine(const std::shared_ptr<engine::Texture>& shine, ShapeEffectsStage stage)
        : ShapeCellImages({"InShapeItemsShine", MAX_ANIMATED_ITEMS_IN_SHAPE, "itemShine", "InMatchOfFiveItemShine",
                           ShapeOfFive::ANIMATION_SPREAD_SPEED, 1, 2, true},
                          shine, std::move(stage))
    {
    }
};

}  // namespace ShapeGlow
