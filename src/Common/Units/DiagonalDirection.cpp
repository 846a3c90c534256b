/*
 * Maps diagonals to degrees that grow clockwise on screen: BOTTOM_RIGHT is 45, TOP_RIGHT 315;
 * UNKNOWN is fatal.
 */
#include "Common/Units/DiagonalDirection.h"

#include "Common/Utils/UtilFunctions.h"

int DiagonalDirection::GetDegreeAngle(int d)
{
    switch (d) {
    case TOP_LEFT: return 225;
    case TOP_RIGHT: return 315;
    case BOTTOM_LEFT: return 135;
    case BOTTOM_RIGHT: return 45;
    default: UtilFunctions::FatalError("DiagonalDirection::GetDegreeAngle - wrong direction: " + std::to_string(d));
    }
}
