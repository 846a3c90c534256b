/*
 * Declares the road taken when the moves run out.
 */
#pragma once

#include "GamePlay/LevelExitHandler/LevelExitRoad.h"

class OnMovesRunOutHandler : public LevelExitRoad {
public:
    void Handle();

private:
    void OnBought();
    void OnClose();
    void OnRetry();
};
