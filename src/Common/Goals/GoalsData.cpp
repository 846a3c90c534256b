/*
 * Builds a level's score goal and the one further goal its Goal element names, and joins them into
 * one result. InitFromXML counts the known kinds before it creates the matching object. The
 * pointers of the other kinds stay null, and the methods after it use those nulls to tell which
 * kind is present.
 */
#include "Common/Goals/GoalsData.h"

#include <string>

#include "Common/Goals/GoalsExternalName.h"
#include "Common/Goals/GoalsTypes.h"
#include "Common/LevelData/XmlValues.h"
#include "Common/Utils/UtilFunctions.h"

void GoalsData::InitFromXML(const pugi::xml_node& level)
{
    // The goals receive this root and call XmlValues::Root on it again, so Root must also accept a
    // node it returned itself.
    pugi::xml_node root = XmlValues::Root(level);
    mGainScoreGoal = std::make_shared<GainScoreGoal>();
    mGainScoreGoal->InitFromXML(root);

    pugi::xml_node goal = root.child("Goal");
    int count = 0;
    // The loop needs the kind constants to be consecutive. A new kind needs a wider range here, an
    // external name and a branch below.
    for (int kind = GoalsTypes::COLLECT_RESOURCES_GOAL; kind <= GoalsTypes::EXTINGUISH_FIRES_GOAL; ++kind) {
        if (goal.child(GoalsExternalName::GetGoalExternalName(kind).c_str())) ++count;
    }
    // No kind gives 0 and two different kinds give 2, both fatal; a repeated element of one kind
    // counts once.
    if (count != 1) UtilFunctions::FatalError("GoalsData::InitFromXML - goals count must be one and only one: " + std::to_string(count));

    if (goal.child("CollectResources")) {
        mCollectResourcesGoal = std::make_shared<CollectResourcesGoal>();
        mCollectResourcesGoal->InitFromXML(root);
    } else if (goal.child("CollectPatterns")) {
        mCollectPatternsGoal = std::make_shared<CollectPatternsGoal>();
        mCollectPatternsGoal->InitFromXML(root);
    } else if (goal.child("CollectGingers")) {
        mCollectGingersGoal = std::make_shared<CollectGingersGoal>();
        mCollectGingersGoal->InitFromXML(root);
    } else {
        // The count of exactly one leaves only ExtinguishFires for this branch.
        mExtinguishFiresGoal = std::make_shared<ExtinguishFiresGoal>();
        mExtinguishFiresGoal->InitFromXML(root);
    }
}

// The score target is required on top of the further goal. Without loaded goals, before
// InitFromXML or after Delete, the result is false.
bool GoalsData::IsAllGoalsAchieved() const
{
    if (!mGainScoreGoal || !mGainScoreGoal->IsGoalAchieved()) return false;
    if (mCollectResourcesGoal) return mCollectResourcesGoal->IsGoalAchieved();
    if (mCollectPatternsGoal) return mCollectPatternsGoal->IsGoalAchieved();
    if (mCollectGingersGoal) return mCollectGingersGoal->IsGoalAchieved();
    if (mExtinguishFiresGoal) return mExtinguishFiresGoal->IsGoalAchieved();
    return false;
}

std::shared_ptr<GoalsData> GoalsData::Clone() const
{
    auto copy = std::make_shared<GoalsData>();
    if (mGainScoreGoal) copy->mGainScoreGoal = mGainScoreGoal->Clone();
    if (mCollectResourcesGoal) copy->mCollectResourcesGoal = mCollectResourcesGoal->Clone();
    if (mCollectPatternsGoal) copy->mCollectPatternsGoal = mCollectPatternsGoal->Clone();
    if (mCollectGingersGoal) copy->mCollectGingersGoal = mCollectGingersGoal->Clone();
    if (mExtinguishFiresGoal) copy->mExtinguishFiresGoal = mExtinguishFiresGoal->Clone();
    return copy;
}

// Each goal is told to delete before its pointer is dropped, because another holder of the shared
// pointer may keep the object alive.
void GoalsData::Delete()
{
    if (mGainScoreGoal) mGainScoreGoal->Delete();
    if (mCollectResourcesGoal) mCollectResourcesGoal->Delete();
    if (mCollectPatternsGoal) mCollectPatternsGoal->Delete();
    if (mCollectGingersGoal) mCollectGingersGoal->Delete();
    if (mExtinguishFiresGoal) mExtinguishFiresGoal->Delete();
    mGainScoreGoal.reset();
    mCollectResourcesGoal.reset();
    mCollectPatternsGoal.reset();
    mCollectGingersGoal.reset();
    mExtinguishFiresGoal.reset();
}
