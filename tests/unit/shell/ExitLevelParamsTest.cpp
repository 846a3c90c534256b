/*
 * Checks the record that describes how a level ended, together with the tracking object it holds
 * for the player's actions. One test covers the initial values and shows that two records do not
 * share a tracker; the other drives a standalone tracker and reads back its counters.
 */
#include "Common/Constants/ExitLevelReason.h"
#include "Common/GameOptions/ExitLevelParams/ExitLevelParams.h"

#include <gtest/gtest.h>

namespace {

TEST(ExitLevelParamsTest, NewRecordStartsEmptyWithItsOwnCounters)
{
    ExitLevelParams first;
    ExitLevelParams second;
    EXPECT_EQ(first.reason(), ExitLevelReason::UNKNOWN);
    EXPECT_EQ(first.stars_earned(), 0);
    EXPECT_EQ(first.score_earned(), 0);
    EXPECT_EQ(first.moves(), 0);
    EXPECT_EQ(first.goal_data(), nullptr);
    EXPECT_FALSE(first.mixer_was_moved());
    // A null tracker has to end the test here, because the lines below dereference it.
    ASSERT_NE(first.user_experience_tracking(), nullptr);
    EXPECT_NE(first.user_experience_tracking(), second.user_experience_tracking());
    // With a shared tracker the second record would now read 1 instead of 0.
    first.user_experience_tracking()->IncActionsDone();
    EXPECT_EQ(second.user_experience_tracking()->ActionsDone(), 0);
    EXPECT_TRUE(first.user_experience_tracking()->BoosterUseCount().empty());
}

TEST(ExitLevelParamsTest, CountersCountEachKindSeparately)
{
    UserExperienceTracking tracking;
    // Different counts per kind, and kinds left at zero, reveal a method that changes a
    // neighbour's counter.
    for (int i = 0; i < 3; ++i) {
        tracking.IncActionsDone();
        tracking.IncSwapFailedCount();
    }
    tracking.IncFourInLineMatchCount();
    tracking.IncLMatchCount();
    tracking.IncBoosterUseCount("rake");
    tracking.IncBoosterUseCount("seeds");
    tracking.IncBoosterUseCount("rake");
    tracking.SetLevelTime(12345);
    EXPECT_EQ(tracking.ActionsDone(), 3);
    EXPECT_EQ(tracking.SwapFailedCount(), 3);
    EXPECT_EQ(tracking.ThreeInLineMatchCount(), 0);
    EXPECT_EQ(tracking.FourInLineMatchCount(), 1);
    EXPECT_EQ(tracking.FiveInLineMatchCount(), 0);
    EXPECT_EQ(tracking.LMatchCount(), 1);
    EXPECT_EQ(tracking.TMatchCount(), 0);
    EXPECT_EQ(tracking.GetLevelTime(), 12345);
    // Uses are counted per booster name: "rake" was reported twice with "seeds" in between.
    EXPECT_EQ(tracking.BoosterUseCount(), (std::map<std::string, int>{{"rake", 2}, {"seeds", 1}}));
    // The map itself, not a copy.
    tracking.BoosterUseCount()["animalSpray"] = 4;
    EXPECT_EQ(tracking.BoosterUseCount().at("animalSpray"), 4);
}

} // namespace
