/*
 * A counter goal: InitFromXML sets the target, AddCollected raises the progress, and the goal is
 * met once progress reaches or passes the target.
 */
#pragma once

#include <memory>

#include <pugixml.hpp>

#include "Common/Interfaces/IDeleteable.h"

class CollectGingersGoal : public IDeleteable {
public:
    void InitFromXML(const pugi::xml_node& level);
    int ToCollect() const { return mToCollect; }
    int Collected() const { return mCollected; }
    bool IsGoalAchieved() const { return mCollected >= mToCollect; }
    void AddCollected(int n) { mCollected += n; }
    /* The copy constructor carries over target and progress alike. */
    std::shared_ptr<CollectGingersGoal> Clone() const { return std::make_shared<CollectGingersGoal>(*this); }
    void Delete() override {}

private:
    int mToCollect = 0;
    int mCollected = 0;
};
