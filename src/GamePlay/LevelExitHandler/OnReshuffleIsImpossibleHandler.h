/*
 * Declares the road taken when no reshuffle is possible.
 */
#pragma once

#include "GamePlay/LevelExitHandler/LevelExitRoad.h"

class OnReshuffleIsImpossibleHandler : public LevelExitRoad {
public:
    void Handle();

};
