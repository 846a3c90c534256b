/*
 * Checks how a level's goals are read, tracked and copied. ReadGoals builds a level document from
 * a one-star score and a goal fragment, from which GoalsData gets a score goal plus exactly one
 * further goal. The level counts as done when both are achieved, so the progress tests move the
 * two separately. The clone test runs the same checks over four kinds of goal and picks the
 * kind-specific part by which accessor returns something.
 */
#include <gtest/gtest.h>

#include <string>

#include <pugixml.hpp>

#include "Common/Goals/GoalsData.h"
#include "Common/Goals/GoalsExternalName.h"
#include "Common/Goals/GoalsTypes.h"
#include "Common/Items/Item.h"
#include "unit/GamePlay/LevelTestSupport.h"

using LevelTestSupport::FatalText;

namespace {

// The oneStarScore value becomes the target of the score goal. Passing 0 makes that goal met from
// the start, which leaves the other goal to decide the overall result.
std::shared_ptr<GoalsData> ReadGoals(const std::string& goal, int oneStarScore = 100)
{
    pugi::xml_document document;
    const std::string xml = "<Level><oneStarScore>" + std::to_string(oneStarScore) + "</oneStarScore><Goal>" + goal + "</Goal></Level>";
    EXPECT_TRUE(document.load_string(xml.c_str()));
    auto goals = std::make_shared<GoalsData>();
    goals->InitFromXML(document);
    return goals;
}

}  // namespace

TEST(Goals, ExactlyOneFurtherGoal)
{
    const std::string prefix = "GoalsData::InitFromXML - goals count must be one and only one: ";
    EXPECT_EQ(FatalText([] { ReadGoals(""); }), prefix + "0");
    EXPECT_EQ(FatalText([] { ReadGoals("<CollectResources/><CollectGingers/>"); }), prefix + "2");
    EXPECT_EQ(FatalText([] { ReadGoals("<CollectResources/><CollectPatterns/><CollectGingers/><ExtinguishFires/>"); }), prefix + "4");
    // Built by hand because ReadGoals writes a Goal node every time. A level without that node
    // must count as 0 goals and give the same message.
    EXPECT_EQ(FatalText([] {
                  pugi::xml_document document;
                  document.load_string("<Level/>");
                  GoalsData().InitFromXML(document);
              }),
              prefix + "0");
    // Goals are counted by kind, not by node: two CollectResources nodes pass as one goal. The
    // checks do not say which node's contents are used.
    auto twice = ReadGoals("<CollectResources><redBerry count=\"3\"/></CollectResources><CollectResources/>");
    ASSERT_TRUE(twice->GetCollectResourceGoals());
    EXPECT_FALSE(twice->GetCollectGingersGoals());
    EXPECT_FALSE(twice->GetCollectPatternsGoals());
    EXPECT_FALSE(twice->GetExtinguishFiresGoal());
}

TEST(Goals, ExternalNames)
{
    EXPECT_EQ(GoalsExternalName::GetGoalExternalName(GoalsTypes::COLLECT_RESOURCES_GOAL), "CollectResources");
    EXPECT_EQ(GoalsExternalName::GetGoalExternalName(GoalsTypes::COLLECT_PATTERNS_GOAL), "CollectPatterns");
    EXPECT_EQ(GoalsExternalName::GetGoalExternalName(GoalsTypes::COLLECT_GINGERS_GOAL), "CollectGingers");
    EXPECT_EQ(GoalsExternalName::GetGoalExternalName(GoalsTypes::EXTINGUISH_FIRES_GOAL), "ExtinguishFires");
    EXPECT_EQ(FatalText([] { GoalsExternalName::GetGoalExternalName(5); }), "GoalsExternalName::GetGoalExternalName - wrong type: 5");
}

TEST(Goals, ResourceKindsInFixedOrderWithTheirTargets)
{
    // The nodes are deliberately out of order, since the goals must come out in a fixed order of
    // kinds rather than in document order. Six nodes give five goals: redHamster is not taken as a
    // resource.
    auto goals = ReadGoals("<CollectResources><flower count=\"2\"/><redHamster count=\"9\"/><hamster count=\"4\"/>"
                           "<redBerry count=\"35\"/><honey/><violetBerry count=\"x\"/></CollectResources>");
    auto resources = goals->GetCollectResourceGoals();
    ASSERT_EQ(resources->GoalsCount(), 5);
    const int types[] = {1, 6, Item::HONEY, Item::ANY_HAMSTER, Item::FLOWER};
    // Targets line up with the types above. Violet berry has the non-numeric count "x" and honey
    // has no count at all; both end up with a target of 0.
    const int targets[] = {35, 0, 0, 4, 2};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(resources->GetItemCollectGoalRef(i)->Type(), types[i]);
        EXPECT_EQ(resources->GetItemCollectGoalRef(i)->ToCollect(), targets[i]);
        EXPECT_EQ(resources->GetItemCollectGoalRef(i)->Collected(), 0);
    }
    EXPECT_EQ(resources->GetItemCollectGoalRefByType(Item::ANY_HAMSTER), resources->GetItemCollectGoalRef(3));
    // Code 23, the red hamster, was in the XML but dropped, and code 2 was not listed. Both
    // lookups give an empty result instead of an error.
    EXPECT_FALSE(resources->GetItemCollectGoalRefByType(23));
    EXPECT_FALSE(resources->GetItemCollectGoalRefByType(2));
}

TEST(Goals, ProgressAndAchievement)
{
    auto goals = ReadGoals("<CollectResources><redBerry count=\"3\"/><hamster count=\"1\"/></CollectResources>", 100);
    auto score = goals->GetGainScoreGoal();
    auto red = goals->GetCollectResourceGoals()->GetItemCollectGoalRefByType(1);
    auto hamster = goals->GetCollectResourceGoals()->GetItemCollectGoalRefByType(Item::ANY_HAMSTER);
    // One short of the target of 100, so the score goal holds back the overall result although the
    // resources are complete.
    score->AddCollected(99);
    // Five against a target of 3: the surplus is kept rather than cut off, which is why two more
    // make 7 further down.
    red->AddCollected(5);
    hamster->AddCollected(1);
    EXPECT_FALSE(score->IsGoalAchieved());
    EXPECT_TRUE(goals->GetCollectResourceGoals()->IsGoalAchieved());
    EXPECT_FALSE(goals->IsAllGoalsAchieved());
    score->AddCollected(1);
    EXPECT_TRUE(score->IsGoalAchieved());
    EXPECT_TRUE(goals->IsAllGoalsAchieved());
    red->AddCollected(2);
    EXPECT_EQ(red->Collected(), 7);
    EXPECT_TRUE(red->IsGoalAchieved());

    auto fires = ReadGoals("<ExtinguishFires><count value=\"2\"/></ExtinguishFires>", 0);
    EXPECT_FALSE(fires->IsAllGoalsAchieved());
    fires->GetExtinguishFiresGoal()->AddExtinguished(2);
    EXPECT_TRUE(fires->IsAllGoalsAchieved());

    // Without a count node the target is 0 and the ginger goal is met at once, so the score of 50
    // is what still has to be reached.
    auto gingers = ReadGoals("<CollectGingers/>", 50);
    EXPECT_EQ(gingers->GetCollectGingersGoals()->ToCollect(), 0);
    EXPECT_TRUE(gingers->GetCollectGingersGoals()->IsGoalAchieved());
    EXPECT_FALSE(gingers->IsAllGoalsAchieved());
    gingers->GetGainScoreGoal()->AddCollected(50);
    EXPECT_TRUE(gingers->IsAllGoalsAchieved());

    auto emptyResources = ReadGoals("<CollectResources/>", 0);
    EXPECT_TRUE(emptyResources->IsAllGoalsAchieved());
}

TEST(Goals, ClonesAreIndependentBothWays)
{
    for (const char* goal : {"<CollectResources><blueBerry count=\"64\"/></CollectResources>", "<CollectGingers><count value=\"5\"/></CollectGingers>",
                             "<ExtinguishFires><count value=\"3\"/></ExtinguishFires>",
                             "<CollectPatterns><Pattern type=\"t\" color=\"any\"/></CollectPatterns>"}) {
        auto goals = ReadGoals(goal);
        // Progress made before cloning is carried over. Both sides start at 10 and then part: the
        // copy goes to 15 and the source to 11.
        goals->GetGainScoreGoal()->AddCollected(10);
        auto copy = goals->Clone();
        EXPECT_EQ(copy->GetGainScoreGoal()->Collected(), 10) << goal;
        copy->GetGainScoreGoal()->AddCollected(5);
        goals->GetGainScoreGoal()->AddCollected(1);
        EXPECT_EQ(copy->GetGainScoreGoal()->Collected(), 15) << goal;
        EXPECT_EQ(goals->GetGainScoreGoal()->Collected(), 11) << goal;
        if (auto resources = goals->GetCollectResourceGoals()) {
            resources->GetItemCollectGoalRef(0)->AddCollected(3);
            // This clone is taken after the 3 were added and so carries them, while the earlier
            // copy started from 0 and reaches just 1. The three counters must not influence one
            // another.
            auto second = goals->Clone();
            copy->GetCollectResourceGoals()->GetItemCollectGoalRef(0)->AddCollected(1);
            EXPECT_EQ(resources->GetItemCollectGoalRef(0)->Collected(), 3);
            EXPECT_EQ(second->GetCollectResourceGoals()->GetItemCollectGoalRef(0)->Collected(), 3);
            EXPECT_EQ(second->GetCollectResourceGoals()->GetItemCollectGoalRef(0)->Type(), 4);
            EXPECT_EQ(copy->GetCollectResourceGoals()->GetItemCollectGoalRef(0)->Collected(), 1);
        }
        if (auto gingers = goals->GetCollectGingersGoals()) {
            gingers->AddCollected(2);
            EXPECT_EQ(copy->GetCollectGingersGoals()->Collected(), 0);
            EXPECT_EQ(goals->Clone()->GetCollectGingersGoals()->Collected(), 2);
            EXPECT_EQ(copy->GetCollectGingersGoals()->ToCollect(), 5);
        }
        if (auto fires = goals->GetExtinguishFiresGoal()) {
            // Here the copy advances and the source is checked, the reverse of the ginger case.
            // Three extinguished meets the copy's target while the source stays at 0.
            copy->GetExtinguishFiresGoal()->AddExtinguished(3);
            EXPECT_EQ(fires->Extinguished(), 0);
            EXPECT_TRUE(copy->GetExtinguishFiresGoal()->IsGoalAchieved());
        }
        if (auto patterns = goals->GetCollectPatternsGoals()) {
            copy->GetCollectPatternsGoals()->AchieveCurrentPatternAndMoveToNext();
            EXPECT_EQ(patterns->CollectedPatterns(), 0);
            EXPECT_TRUE(copy->GetCollectPatternsGoals()->IsGoalAchieved());
        }
        // Deleting the copy must not take the source's goals with it.
        copy->Delete();
        EXPECT_TRUE(goals->GetGainScoreGoal());
    }
}
