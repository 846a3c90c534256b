#include "GamePlay/LevelField/AnimalsActions/HamsterActionsHandler.h"

// No hamster climbs or respawns on the board yet.
bool HamsterActionsHandler::WakeUp(std::function<void()>)
{
    return false;
}

bool HamsterActionsHandler::ReSpawn(std::function<void()>)
{
    return false;
}
