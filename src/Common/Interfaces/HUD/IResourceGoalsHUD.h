/*
 * Interface over the set of resource goal slots: it finds a slot that needs an item type, returns
 * one by index, and queues slots for their done animation.
 */
#pragma once

#include <memory>

#include "Common/Interfaces/HUD/IHUD.h"

class IResourceGoalHUD;

// The resource goal slots, in the level file's order.
class IResourceGoalsHUD : public IHUD {
public:
    virtual std::shared_ptr<IResourceGoalHUD> GetResourceGoalThatNeedsItems(int itemType) const = 0;
    virtual void AddDoneAnimationToQueue(const std::shared_ptr<IResourceGoalHUD>& goal) = 0;
    virtual bool GoalIsInAnimationQueue(const std::shared_ptr<IResourceGoalHUD>& goal) const = 0;
    virtual std::shared_ptr<IResourceGoalHUD> GetGoal(int index) const = 0;
};
