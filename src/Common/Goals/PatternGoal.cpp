/*
 * Rejects a kind or colour outside the valid range at construction. The colour range includes
 * RANDOM_COLOR, so CollectPatternsGoal must draw the real colour beforehand.
 */
#include "Common/Goals/PatternGoal.h"

#include <string>

#include "Common/Goals/PatternColor.h"
#include "Common/Goals/PatternType.h"
#include "Common/Utils/UtilFunctions.h"

PatternGoal::PatternGoal(int type, int color) : mType(type), mColor(color)
{
    if (!PatternType::IsValidType(type)) UtilFunctions::FatalError("PatternGoal - invalid type: " + std::to_string(type));
    if (!PatternColor::IsValidColor(color)) UtilFunctions::FatalError("PatternGoal - invalid color: " + std::to_string(color));
}
