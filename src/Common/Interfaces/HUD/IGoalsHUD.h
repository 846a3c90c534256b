#pragma once

#include <functional>
#include <memory>

#include "Common/Interfaces/HUD/IHUD.h"

class IExtinguishFiresGoalHUD;
class IGingerGoalHUD;
class IPatternsGoalHUD;
class IResourceGoalsHUD;

// The goal displays; each getter yields null when the level has no goal of that kind.
class IGoalsHUD : public IHUD {
public:
    virtual std::shared_ptr<IResourceGoalsHUD> GetResourceGoals() const = 0;
    virtual std::shared_ptr<IPatternsGoalHUD> GetPatternsGoal() const = 0;
    virtual std::shared_ptr<IGingerGoalHUD> GetGingerGoal() const = 0;
    virtual std::shared_ptr<IExtinguishFiresGoalHUD> GetExtinguishFiresGoal() const = 0;
    // Calls back once nothing flies or animates, at once when that holds already.
    virtual void CallWhenBecomeIdle(std::function<void()> onComplete) = 0;
};
