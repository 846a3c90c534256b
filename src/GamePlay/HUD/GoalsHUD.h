#pragma once

#include <functional>
#include <memory>

#include "Common/Interfaces/HUD/IGoalsHUD.h"
#include "GamePlay/HUD/Goals/GoalsShared.h"

class ExtinguishFiresGoalHUD;
class GingerGoalHUD;
class PatternGoalHUD;
class ResourceGoalsHUD;

// The goals frame: one display per goal kind of the level, always in the order resources,
// patterns, gingers, fires, and the barrier by which the level waits for them to rest.
class GoalsHUD : public GoalPart<IGoalsHUD>, public std::enable_shared_from_this<GoalsHUD> {
public:
    static constexpr double PORTRAIT_TOP_BAR = 52;
    // Where the goals row ends on a portrait phone: its counters stand 25 units below the
    // top bar and are 32 tall.
    static constexpr double PORTRAIT_ROW_BOTTOM = PORTRAIT_TOP_BAR + 25 + 32;

    // The phone's displays, or the side panel's.
    explicit GoalsHUD(bool mobile);

    // Where the goals row ends on a portrait phone, laid out for the current stage and
    // measured over every display the level has; never above the counters' own row.
    double PortraitRowBottom();

    std::shared_ptr<IResourceGoalsHUD> GetResourceGoals() const override;
    std::shared_ptr<IPatternsGoalHUD> GetPatternsGoal() const override;
    std::shared_ptr<IGingerGoalHUD> GetGingerGoal() const override;
    std::shared_ptr<IExtinguishFiresGoalHUD> GetExtinguishFiresGoal() const override;
    void CallWhenBecomeIdle(std::function<void()> onComplete) override;

    void UpdateHUD() override;
    void OnResize() override;
    void OnNormalizeCoords() override;
    void PrepareForLevelShowing() override;
    void OnShowingLevel(std::function<void()> onComplete) override;
    void Delete() override;

private:
    template <class Action>
    void ForEach(Action action) const;
    int DisplaysCount() const;
    void OnGoalComplete();

    // The booster column takes the last 52 units of a landscape phone: the slots, which
    // reach 87 right of the frame, end 6 units before it.
    static constexpr double LANDSCAPE_RIGHT_MARGIN = 145;

    bool mMobile;
    std::shared_ptr<ResourceGoalsHUD> mResourceGoalsHUD;
    std::shared_ptr<PatternGoalHUD> mPatternGoalHUD;
    std::shared_ptr<GingerGoalHUD> mGingerGoalHUD;
    std::shared_ptr<ExtinguishFiresGoalHUD> mExtinguishFiresGoalHUD;
    int mToBecomeIdleGoalsCount = 0;
    std::function<void()> mOnComplete;
};
