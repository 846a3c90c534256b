#pragma once

#include <memory>

#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ShapeEffects/ShapeCellImages.h"

class InMatchItemExplosions;

namespace AngularShapeFX {

// A shine and a small ring on every arm cell; the anchor gets neither.
class InShapeItemsShine : public ShapeCellImages {
public:
    static constexpr int MAX_ANIMATED_ITEMS_IN_SHAPE = 14;

    InShapeItemsShine(const std::shared_ptr<engine::Texture>& shine, ShapeEffectsStage stage, std::weak_ptr<InMatchItemExplosions> explosions);

    // The rings run on their own controller and are not waited for.
    void Start(ShapeData& shape, std::function<void()> onComplete);

private:
    std::weak_ptr<InMatchItemExplosions> mExplosions;
};

}  // namespace AngularShapeFX
