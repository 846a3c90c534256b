/*
 * Rounds positions and pivots to multiples of 1 / scale factor. Positions take a detour through
 * stage coordinates, since the grid belongs to the stage and not to the parent; pivots are rounded
 * directly in the object's own units. Set the pivot before the position, because snapping a
 * position reads the pivot.
 */
#include "Common/Utils/CoordinatesNormalization.h"

#include <cmath>

#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/ResourcesParameters.h"
#include "Common/Utils/UtilFunctions.h"
#include "ZestrelGame.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/DisplayObjectContainer.h"

// Scratch value overwritten by each NormalizeCoords call, so those calls must not run on several
// threads at once.
engine::Point CoordinatesNormalization::sHelperPoint;

double CoordinatesNormalization::ScaleFactor()
{
    auto parameters = ZestrelGame::CommonParametersInstance();
    if (!parameters || !parameters->ResourcesParametersInstance()) {
        UtilFunctions::FatalError("CoordinatesNormalization::ScaleFactor - common parameters are not created");
    }
    return parameters->ResourcesParametersInstance()->ResourceScaleFactor();
}

// With factor 2, 10.3 becomes floor(21.1) / 2 = 10.5, and -1.25 becomes floor(-2) / 2 = -1. The
// factor must not be 0.
double CoordinatesNormalization::Snap(double value, double scaleFactor)
{
    // Halves go upwards, towards plus infinity, also for negative values.
    return std::floor(value * scaleFactor + 0.5) / scaleFactor;
}

void CoordinatesNormalization::NormalizePoint(engine::Point& point)
{
    const double s = ScaleFactor();
    point.x = static_cast<float>(Snap(point.x, s));
    point.y = static_cast<float>(Snap(point.y, s));
}

void CoordinatesNormalization::NormalizeCoords(const std::shared_ptr<engine::DisplayObject>& object)
{
    NormalizeCoords(object.get());
}

void CoordinatesNormalization::NormalizeCoords(engine::DisplayObject* object)
{
    try {
        if (!object) {
            return;
        }
        auto parent = object->parent();
        // Without a parent there is no way to stage coordinates, so the position stays as it is.
        if (!parent) {
            return;
        }
        // The pivot is taken off so that the origin gets snapped, and is added back at the end.
        sHelperPoint.setTo(object->x() - object->pivotX(), object->y() - object->pivotY());
        sHelperPoint = parent->localToGlobal(sHelperPoint);
        NormalizePoint(sHelperPoint);
        sHelperPoint = parent->globalToLocal(sHelperPoint);
        // Checked before the setters, so that a NaN never reaches the object's position.
        if (std::isnan(sHelperPoint.x) || std::isnan(sHelperPoint.y)) {
            return;
        }
        object->setX(sHelperPoint.x + object->pivotX());
        object->setY(sHelperPoint.y + object->pivotY());
    } catch (...) {
        // Snapping is cosmetic: whatever fails here leaves the object unsnapped.
    }
}

void CoordinatesNormalization::SetNormalizedPivot(engine::DisplayObject& object, double pivotX, double pivotY)
{
    engine::Point pivot(static_cast<float>(pivotX), static_cast<float>(pivotY));
    NormalizePoint(pivot);
    object.setPivotX(pivot.x);
    object.setPivotY(pivot.y);
}

void CoordinatesNormalization::SetNormalizedPos(const std::shared_ptr<engine::DisplayObject>& object, double x,
                                                double y)
{
    // The raw position goes in first because NormalizeCoords reads it from the object; it also
    // remains if snapping is skipped. Unlike there, the object must not be null.
    object->setX(static_cast<float>(x));
    object->setY(static_cast<float>(y));
    NormalizeCoords(object);
}
