#pragma once

#include "GamePlay/LevelField/Matching/Constants/ShapeType.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ShapeMatcher.h"

// Berries hit their neighbours, shoot lines across the board and push the pieces aside.
class GShapeMatcher : public ShapeMatcher {
public:
    using ShapeMatcher::ShapeMatcher;

    bool DoMatch(std::shared_ptr<ShapeData> shape, std::function<void()> onComplete, int cascades) override;
    int GenericType() const override { return ShapeType::G_SHAPED; }
};
