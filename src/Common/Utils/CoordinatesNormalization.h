#pragma once

#include <memory>

#include "engine/geom/Point.h"

namespace engine {
class DisplayObject;
}

// Snaps positions and pivots to the grid of the resource scale factor (texture pixels per
// logical unit): v becomes floor(v * s + 0.5) / s, taken in stage coordinates.
class CoordinatesNormalization {
public:
    CoordinatesNormalization() = delete;

    // Moves the object so that its local origin lies on the grid. Never raises: any
    // error leaves the object where it was.
    static void NormalizeCoords(const std::shared_ptr<engine::DisplayObject>& object);
    static void NormalizeCoords(engine::DisplayObject* object);
    // Snaps both coordinates of a point in global units, in place.
    static void NormalizePoint(engine::Point& point);
    static void SetNormalizedPivot(engine::DisplayObject& object, double pivotX, double pivotY);
    static void SetNormalizedPos(const std::shared_ptr<engine::DisplayObject>& object, double x, double y);

    static double Snap(double value, double scaleFactor);
    // The resource scale factor of the common parameters; fatal when they are missing.
    static double ScaleFactor();

private:
    static engine::Point sHelperPoint;
};
