#include "GamePlay/LevelField/AnimalsActions/MolesActionsHandler.h"

// No mole acts on the board yet.
bool MolesActionsHandler::DecrementCounters(std::function<void()>)
{
    return false;
}

bool MolesActionsHandler::WakeUp(std::function<void()>)
{
    return false;
}
