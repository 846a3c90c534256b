#pragma once

#include "GamePlay/LevelField/Matching/Constants/ShapeType.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ShapeMatcher.h"

// Hits the pieces next to the line; honeycomb and beehive lines hit the same way.
class ThreeLineShapeMatcher : public ShapeMatcher {
public:
    using ShapeMatcher::ShapeMatcher;

    bool DoMatch(std::shared_ptr<ShapeData> shape, std::function<void()> onComplete, int cascades) override;
    int GenericType() const override { return ShapeType::THREE_LINE; }
};
