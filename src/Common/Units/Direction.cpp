/*
 * Maps straight directions to degrees, clockwise on screen: DOWN is 90, UP 270; UNKNOWN is fatal.
 */
#include "Common/Units/Direction.h"

#include "Common/Utils/UtilFunctions.h"

int Direction::GetDegreeAngle(int d)
{
    switch (d) {
    case UP: return 270;
    case DOWN: return 90;
    case LEFT: return 180;
    case RIGHT: return 0;
    default: UtilFunctions::FatalError("Direction::GetDegreeAngle - wrong direction: " + std::to_string(d));
    }
}
