/*
 * Declares the road taken when a level is won.
 */
#pragma once

#include "GamePlay/LevelExitHandler/LevelExitRoad.h"

class LevelCompleteHandler : public LevelExitRoad {
public:
    void Handle();

};
