#pragma once

#include <functional>
#include <memory>

namespace engine {
class DisplayObjectContainer;
}
class VisibleItem;

// Where the shape effects draw and what they read of the board; the level field fills it,
// tests fill it with a bare layer.
struct ShapeEffectsStage {
    std::weak_ptr<engine::DisplayObjectContainer> layer;
    double cellSize = 40;
    std::function<std::shared_ptr<VisibleItem>(int x, int y)> pieceAt;

    // The centre of a cell along one axis, in the field's frame.
    double CellCentre(int v) const { return v * cellSize + cellSize / 2; }
};
