#pragma once

#include <memory>

#include "Common/Interfaces/HUD/IHUD.h"

class Ginger;

class IGingerGoalHUD : public IHUD {
public:
    // Credits the goal at once and flies the ginger from the stage point to the counter.
    virtual void TakeGinger(const std::shared_ptr<Ginger>& ginger, double stageX, double stageY) = 0;
};
