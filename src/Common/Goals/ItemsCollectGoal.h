/*
 * Pairs an item code with a target and a running count, which CollectResourcesGoal creates, finds
 * by code and checks. Progress has no upper bound: with a target of 10, a count of 12 is still
 * achieved.
 */
#pragma once

#include <memory>

#include "Common/Interfaces/IDeleteable.h"

// One kind of a resource goal: pieces of one item code to collect.
class ItemsCollectGoal : public IDeleteable {
public:
    ItemsCollectGoal(int toCollect, int type) : mType(type), mToCollect(toCollect) {}
    int Type() const { return mType; }
    int ToCollect() const { return mToCollect; }
    int Collected() const { return mCollected; }
    bool IsGoalAchieved() const { return mCollected >= mToCollect; }
    void AddCollected(int n) { mCollected += n; }
    std::shared_ptr<ItemsCollectGoal> Clone() const { return std::make_shared<ItemsCollectGoal>(*this); }
    void Delete() override {}

private:
    int mType;
    int mToCollect;
    int mCollected = 0;
};
