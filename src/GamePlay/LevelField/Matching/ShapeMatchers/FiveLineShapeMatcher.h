#pragma once

#include "GamePlay/LevelField/Matching/Constants/ShapeType.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ShapeMatcher.h"

// A five-line of berries takes every plain berry of its colour, pushes its rows or columns
// aside and offers its middle as the jar's pivot.
class FiveLineShapeMatcher : public ShapeMatcher {
public:
    using ShapeMatcher::ShapeMatcher;

    bool DoMatch(std::shared_ptr<ShapeData> shape, std::function<void()> onComplete, int cascades) override;
    int GenericType() const override { return ShapeType::FIVE_LINE; }

protected:
    int CountItemsToReward(ShapeData& shape) override;
    void MarkShapeForCollecting(ShapeData& shape) override;
};
