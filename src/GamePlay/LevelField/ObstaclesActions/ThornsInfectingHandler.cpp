#include "GamePlay/LevelField/ObstaclesActions/ThornsInfectingHandler.h"

bool ThornsInfectingHandler::Infect(std::function<void()> onComplete)
{
    (void)onComplete;
    return false;
}
