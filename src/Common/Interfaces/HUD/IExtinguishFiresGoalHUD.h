/*
 * A HUD part that is told when a fire is extinguished.
 */
#pragma once

#include "Common/Interfaces/HUD/IHUD.h"

class IExtinguishFiresGoalHUD : public IHUD {
public:
    virtual void FireExtinguished() = 0;
};
