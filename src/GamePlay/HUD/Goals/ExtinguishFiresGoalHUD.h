#pragma once

#include "Common/Interfaces/HUD/IExtinguishFiresGoalHUD.h"
#include "GamePlay/HUD/Goals/IconCounterGoalHUD.h"

class ExtinguishFiresGoal;

// The fires still burning. Nothing flies here: both counts move in the caller's step, so
// the display is always idle.
class ExtinguishFiresGoalHUD : public IconCounterGoalHUD<IExtinguishFiresGoalHUD> {
public:
    explicit ExtinguishFiresGoalHUD(bool mobile);
    void FireExtinguished() override;
    void CallWhenBecomeIdle(std::function<void()> onComplete);
    void UpdateHUD() override;
    void OnResize() override;
    void Delete() override;

private:
    std::shared_ptr<ExtinguishFiresGoal> mGoalDescriptionRef;
    std::shared_ptr<ExtinguishFiresGoal> mLocalGoalDescription;
};
