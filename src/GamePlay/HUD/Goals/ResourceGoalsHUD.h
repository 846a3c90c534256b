/*
 * Declares the display for a level's resource goals: a vector of slots, a stack of goals whose
 * done animation is still due, and one callback for when the display falls idle. GoalsHUD makes it
 * through Create, then passes layout, level-showing and idle calls down to it.
 */
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Common/Interfaces/HUD/IResourceGoalsHUD.h"
#include "GamePlay/HUD/Goals/GoalsShared.h"

class InFlyToGoalItem;
template <class Flight>
class FlightsPool;
using InFlyToGoalItemPool = FlightsPool<InFlyToGoalItem>;
class ResourceGoalHUD;
class ToCollectCounterFont;

// The slots of a collect-resources goal in level order; their goal-done animations play
// one at a time, the one queued last first.
class ResourceGoalsHUD : public GoalPart<IResourceGoalsHUD>, public std::enable_shared_from_this<ResourceGoalsHUD> {
public:
    static constexpr double SHOWING_DELAY_BETWEEN_GOALS = 0.13;

    // shared_from_this works only once a shared_ptr owns the object, never inside the constructor,
    // so set-up that needs it has to run after construction.
    static std::shared_ptr<ResourceGoalsHUD> Create(bool mobile);
    explicit ResourceGoalsHUD(bool mobile);

    std::shared_ptr<IResourceGoalHUD> GetResourceGoalThatNeedsItems(int itemType) const override;
    void AddDoneAnimationToQueue(const std::shared_ptr<IResourceGoalHUD>& goal) override;
    bool GoalIsInAnimationQueue(const std::shared_ptr<IResourceGoalHUD>& goal) const override;
    std::shared_ptr<IResourceGoalHUD> GetGoal(int index) const override;
    // Not part of the override set: GoalsHUD reaches it through its pointer to this concrete
    // class.
    void CallWhenBecomeIdle(std::function<void()> onComplete);

    void UpdateHUD() override;
    void OnResize() override;
    void OnNormalizeCoords() override;
    void PrepareForLevelShowing() override;
    void OnShowingLevel(std::function<void()> onComplete) override;
    void Delete() override;

    int GoalsCount() const { return static_cast<int>(mResourceGoalsVector.size()); }
    // There is no range check: index must lie from 0 to GoalsCount() - 1. The reference points
    // into the vector and ends with any change that moves its elements.
    const std::shared_ptr<ResourceGoalHUD>& Slot(int index) const { return mResourceGoalsVector[static_cast<size_t>(index)]; }
    // Reads the flag alone and does not look at mInDoneAnimationStack.
    bool InDoneAnimation() const { return mInDoneAnimationGoalsExist; }

private:
    // A cross on a full board sends a dozen or more pieces to the goals at once.
    static constexpr std::size_t FLIGHTS_ROOM = 16;
    void Build();
    void GiveAccessToAnimateNextGoal();
    void OnGoalComplete();
    void UpdateLayout();

    bool mMobile;
    std::vector<std::shared_ptr<ResourceGoalHUD>> mResourceGoalsVector;
    std::vector<std::shared_ptr<IResourceGoalHUD>> mInDoneAnimationStack;
    bool mInDoneAnimationGoalsExist = false;
    std::shared_ptr<InFlyToGoalItemPool> mInFlyToGoalItemPool;
    std::shared_ptr<ToCollectCounterFont> mToCollectCounterFont;
    int mResourceGoalsToComplete = 0;
    std::function<void()> mOnComplete;
};
