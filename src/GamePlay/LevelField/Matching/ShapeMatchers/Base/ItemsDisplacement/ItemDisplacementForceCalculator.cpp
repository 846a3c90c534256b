/*
 * Turns the distance between two cells into a push, which stays zero when the cells coincide or
 * lie too far apart.
 */
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ItemsDisplacement/ItemDisplacementForceCalculator.h"

#include "Common/Utils/MathFunctions.h"

void ItemDisplacementForceCalculator::CalculateForce(int fromX, int fromY, int toX, int toY, DisplacementForce& out)
{
    const double dx = toX - fromX;
    const double dy = toY - fromY;
    out.x = 0;
    out.y = 0;
    if (dx == 0 && dy == 0) return;
    const double d = MathFunctions::Distance2DParam(fromX, fromY, toX, toY);
    if (d >= DISPLACEMENT_MAX_DIST) return;
    // From (0, 0) to (3, 0), d is 3 and k is 0.4, so the push is 0.4 * 15 = 6 to the right.
    const double k = 1 - d / DISPLACEMENT_MAX_DIST;
    DisplacementForce direction{dx, dy};
    MathFunctions::NormalizeVector2D(direction, direction);
    out.x = direction.x * k * DISPLACEMENT_MULTIPLIER;
    out.y = direction.y * k * DISPLACEMENT_MULTIPLIER;
}
