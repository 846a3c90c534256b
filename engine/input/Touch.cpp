/*
 * Converts a touch's stage positions into an object's space and tests its target against the
 * display tree.
 */
#include "engine/input/Touch.h"

#include "engine/display/DisplayObjectContainer.h"

namespace engine {

Point Touch::location(const DisplayObject* space) const
{
    Point p(globalX_, globalY_);
    return space ? space->globalToLocal(p) : p;
}

Point Touch::previousLocation(const DisplayObject* space) const
{
    Point p(previousGlobalX_, previousGlobalY_);
    return space ? space->globalToLocal(p) : p;
}

Point Touch::movement(const DisplayObject* space) const
{
    // Both points are converted at the time of this call, not when the touch was there.
    const Point now = location(space), before = previousLocation(space);
    return Point(now.x - before.x, now.y - before.y);
}

bool Touch::isTouching(const DisplayObject& object) const
{
    // The target is held weakly; once it is gone the touch is on nothing and the result is false.
    auto current = target_.lock();
    while (current) {
        if (current.get() == &object)
            return true;
        current = current->parent();
    }
    return false;
}

} // namespace engine
