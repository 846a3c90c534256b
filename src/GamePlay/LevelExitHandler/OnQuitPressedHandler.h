/*
 * Declares the road taken when the player quits.
 */
#pragma once

#include "GamePlay/LevelExitHandler/LevelExitRoad.h"

class OnQuitPressedHandler : public LevelExitRoad {
public:
    void Handle();

};
