#pragma once

#include <memory>

#include <pugixml.hpp>

#include "Common/Interfaces/IDeleteable.h"

// The score goal: the level's one-star score.
class GainScoreGoal : public IDeleteable {
public:
    void InitFromXML(const pugi::xml_node& level);
    int ToCollect() const { return mToCollect; }
    int Collected() const { return mCollected; }
    bool IsGoalAchieved() const { return mCollected >= mToCollect; }
    // No bound: progress may pass the target.
    void AddCollected(int n) { mCollected += n; }
    std::shared_ptr<GainScoreGoal> Clone() const { return std::make_shared<GainScoreGoal>(*this); }
    void Delete() override {}

private:
    int mToCollect = 0;
    int mCollected = 0;
};
