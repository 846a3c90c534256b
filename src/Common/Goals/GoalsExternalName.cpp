/*
 * Maps a goal kind code to the element name that GoalsData looks for under Goal. The names must
 * agree with the literals the goal classes read; any other code is fatal.
 */
#include "Common/Goals/GoalsExternalName.h"

#include "Common/Goals/GoalsTypes.h"
#include "Common/Utils/UtilFunctions.h"

std::string GoalsExternalName::GetGoalExternalName(int kind)
{
    switch (kind) {
    case GoalsTypes::COLLECT_RESOURCES_GOAL: return "CollectResources";
    case GoalsTypes::COLLECT_PATTERNS_GOAL: return "CollectPatterns";
    case GoalsTypes::COLLECT_GINGERS_GOAL: return "CollectGingers";
    case GoalsTypes::EXTINGUISH_FIRES_GOAL: return "ExtinguishFires";
    default: UtilFunctions::FatalError("GoalsExternalName::GetGoalExternalName - wrong type: " + std::to_string(kind));
    }
}
