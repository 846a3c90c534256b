#pragma once

#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ShapeEffects/ShapeCellImages.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ShapeOfFive/ShapeOfFive.h"

namespace ShapeGlow {

// A berry silhouette on each of the five cells, at 0.8 of its track's scale.
class InShapeItemsSiluet : public ShapeCellImages {
public:
    static constexpr int MAX_ANIMATED_ITEMS_IN_SHAPE = 5;

    InShapeItemsSiluet(const std::shared_ptr<engine::Texture>& siluet, ShapeEffectsStage stage)
        : ShapeCellImages({"InShapeItemsSiluet", MAX_ANIMATED_ITEMS_IN_SHAPE, "itemSiluet", "InMatchOfFiveItemsSiluet",
                           ShapeOfFive::ANIMATION_SPREAD_SPEED, 0.8, 2, true},
                          siluet, std::move(stage))
    {
    }
};

}  // namespace ShapeGlow
