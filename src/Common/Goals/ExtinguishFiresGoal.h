/*
 * A counter goal: InitFromXML sets the target, AddExtinguished raises the progress without an
 * upper bound, and the goal is met once progress is at least the target.
 */
#pragma once

#include <memory>

#include <pugixml.hpp>

#include "Common/Interfaces/IDeleteable.h"

class ExtinguishFiresGoal : public IDeleteable {
public:
    void InitFromXML(const pugi::xml_node& level);
    int ToExtinguish() const { return mToExtinguish; }
    int Extinguished() const { return mExtinguished; }
    bool IsGoalAchieved() const { return mExtinguished >= mToExtinguish; }
    void AddExtinguished(int n) { mExtinguished += n; }
    /* The copy keeps the current progress as well as the target. */
    std::shared_ptr<ExtinguishFiresGoal> Clone() const { return std::make_shared<ExtinguishFiresGoal>(*this); }
    void Delete() override {}

private:
    int mToExtinguish = 0;
    int mExtinguished = 0;
};
