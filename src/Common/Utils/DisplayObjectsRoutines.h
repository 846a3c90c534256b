#pragma once

#include <string>

namespace engine {
class DisplayObject;
}

// Fitting objects into rectangles, touch tests in stage coordinates, turning objects.
class DisplayObjectsRoutines {
public:
    DisplayObjectsRoutines() = delete;

    // The whole object fits inside the rectangle.
    static constexpr const char* SHOW_ALL = "showAll";
    // The object covers the whole rectangle and may reach beyond it.
    static constexpr const char* NO_BORDER = "noBorder";

    // Scales the object by one factor and centres it in the rectangle; the position is
    // that of the object's origin (its pivot is not taken into account).
    static void FitInRectangle(engine::DisplayObject& object, double x, double y, double width, double height,
                               const std::string& scaleMode);
    // Whether a stage point lies on the object: its own-space bounds hold the point.
    static bool IsGlobalPointOnDisplayObject(const engine::DisplayObject& object, double x, double y);
    // Rotation = the angle of (dx, dy) plus offset degrees.
    static void AlignToVector(double dx, double dy, engine::DisplayObject& object, double offsetDegrees);
};
