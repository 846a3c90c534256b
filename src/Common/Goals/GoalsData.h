/*
 * Owns the goal objects of a level and hands them out as shared pointers, so progress that a
 * caller adds through a getter is what IsAllGoalsAchieved reads. InitFromXML has to run first, as
 * all the pointers start out null.
 */
#pragma once

#include <memory>

#include <pugixml.hpp>

#include "Common/Goals/CollectGingersGoal.h"
#include "Common/Goals/CollectPatternsGoal.h"
#include "Common/Goals/CollectResourcesGoal.h"
#include "Common/Goals/ExtinguishFiresGoal.h"
#include "Common/Goals/GainScoreGoal.h"
#include "Common/Interfaces/IDeleteable.h"

// The goals of a level: the score goal and exactly one further goal, with their progress.
class GoalsData : public IDeleteable {
public:
    void InitFromXML(const pugi::xml_node& level);
    bool IsAllGoalsAchieved() const;

    std::shared_ptr<GainScoreGoal> GetGainScoreGoal() const { return mGainScoreGoal; }
    // Of this getter and the three below, only the one for the level's own kind returns an object;
    // callers must test for null.
    std::shared_ptr<CollectResourcesGoal> GetCollectResourceGoals() const { return mCollectResourcesGoal; }
    std::shared_ptr<CollectPatternsGoal> GetCollectPatternsGoals() const { return mCollectPatternsGoal; }
    std::shared_ptr<CollectGingersGoal> GetCollectGingersGoals() const { return mCollectGingersGoal; }
    std::shared_ptr<ExtinguishFiresGoal> GetExtinguishFiresGoal() const { return mExtinguishFiresGoal; }

    // An independent copy with the current progress.
    std::shared_ptr<GoalsData> Clone() const;
    void Delete() override;

private:
    // Set for every loaded level, unlike the four below, of which one is set.
    std::shared_ptr<GainScoreGoal> mGainScoreGoal;
    std::shared_ptr<CollectResourcesGoal> mCollectResourcesGoal;
    std::shared_ptr<CollectPatternsGoal> mCollectPatternsGoal;
    std::shared_ptr<CollectGingersGoal> mCollectGingersGoal;
    std::shared_ptr<ExtinguishFiresGoal> mExtinguishFiresGoal;
};
