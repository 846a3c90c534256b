#pragma once

#include <memory>

namespace engine {
class DisplayObjectContainer;
}

// Where a grass cell's effects draw and how the tracks' art units map onto the field.
struct GrassStage {
    // The art of the tracks is drawn on a cell of 139.25 by 141 units, its origin top left.
    static constexpr double ART_CELL_WIDTH = 139.25;
    static constexpr double ART_CELL_HEIGHT = 141;
    static constexpr double MOBILE_ART_FACTOR = 0.3231597845601436;
    static constexpr double WEB_ART_FACTOR = MOBILE_ART_FACTOR * 256 / 325;

    std::weak_ptr<engine::DisplayObjectContainer> underItems;
    std::weak_ptr<engine::DisplayObjectContainer> topEffects;
    double cellSize = 40;
    double artFactor = MOBILE_ART_FACTOR;

    double CellCentre(int v) const { return v * cellSize + cellSize / 2; }
    // A key frame's position relative to the cell's centre.
    double ArtX(double x) const { return x * artFactor - ART_CELL_WIDTH * artFactor / 2; }
    double ArtY(double y) const { return y * artFactor - ART_CELL_HEIGHT * artFactor / 2; }
};
