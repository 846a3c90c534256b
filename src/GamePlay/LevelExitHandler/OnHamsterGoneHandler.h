/*
 * Declares the road taken when a hamster is gone.
 */
#pragma once

#include "GamePlay/LevelExitHandler/LevelExitRoad.h"

class OnHamsterGoneHandler : public LevelExitRoad {
public:
    void Handle();

private:
    void OnBought();
    void OnClose();
    void OnRetry();
};
