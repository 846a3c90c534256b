/*
 * Sizes, hit-tests and turns display objects using their current size, bounds and transform;
 * nothing is kept between calls.
 */
#include "Common/Utils/DisplayObjectsRoutines.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/display/DisplayObject.h"

void DisplayObjectsRoutines::FitInRectangle(engine::DisplayObject& object, double x, double y, double width,
                                            double height, const std::string& scaleMode)
{
    const double sourceWidth = object.width();
    const double sourceHeight = object.height();
    // A 200 x 100 object in a 100 x 100 rectangle has fx 0.5 and fy 1: SHOW_ALL makes it 100 x 50,
    // 25 below the top, and NO_BORDER keeps 200 x 100, starting 50 left of the rectangle. The
    // object's size must not be zero.
    const double fx = width / sourceWidth;
    const double fy = height / sourceHeight;
    double factor = 0;
    if (scaleMode == SHOW_ALL) {
        factor = std::min(fx, fy);
    } else if (scaleMode == NO_BORDER) {
        factor = std::max(fx, fy);
    } else {
        // Thrown before any setter runs, so the object is unchanged.
        throw std::invalid_argument("DisplayObjectsRoutines::FitInRectangle - unknown scale mode: " + scaleMode);
    }
    const double newWidth = sourceWidth * factor;
    const double newHeight = sourceHeight * factor;
    object.setX(static_cast<float>(x + (width - newWidth) / 2));
    object.setY(static_cast<float>(y + (height - newHeight) / 2));
    object.setWidth(static_cast<float>(newWidth));
    object.setHeight(static_cast<float>(newHeight));
}

bool DisplayObjectsRoutines::IsGlobalPointOnDisplayObject(const engine::DisplayObject& object, double x, double y)
{
    const engine::Point local = object.globalToLocal(engine::Point(static_cast<float>(x), static_cast<float>(y)));
    engine::Rectangle bounds;
    object.getBounds(&object, bounds);
    return bounds.contains(local);
}

void DisplayObjectsRoutines::AlignToVector(double dx, double dy, engine::DisplayObject& object, double offsetDegrees)
{
    // The sum is in radians; a zero vector counts as angle 0, leaving just the offset.
    object.setRotation(static_cast<float>(std::atan2(dy, dx) + offsetDegrees * M_PI / 180.0));
}
