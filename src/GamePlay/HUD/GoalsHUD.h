#pragma once

#include "Common/Interfaces/HUD/IGoalsHUD.h"
#include "GamePlay/HUD/HUDPart.h"

// The level's further goal as a counting line; nothing flies into it, so it is always idle.
class GoalsHUD : public HUDPartOf<IGoalsHUD> {
public:
    GoalsHUD();
    void OnResize() override;
    void UpdateHUD() override;
    std::shared_ptr<IResourceGoalsHUD> GetResourceGoals() const override { return nullptr; }
    std::shared_ptr<IPatternsGoalHUD> GetPatternsGoal() const override { return nullptr; }
    std::shared_ptr<IGingerGoalHUD> GetGingerGoal() const override { return nullptr; }
    std::shared_ptr<IExtinguishFiresGoalHUD> GetExtinguishFiresGoal() const override { return nullptr; }
    void CallWhenBecomeIdle(std::function<void()> onComplete) override
    {
        if (onComplete)
            onComplete();
    }
    const std::string& ShownText() const { return mShown; }

private:
    std::shared_ptr<engine::TextField> mText;
    std::string mShown;
};
