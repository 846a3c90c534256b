// The social stand-in's counts of failed logins on their own: what a full count drops, and
// attempts that count before they are checked.
#include "social/FailureCounts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using socialnet::FailureCounts;
using socialnet::ReservedFailures;

// Next to nothing is forgiven while a test runs.
constexpr double HARDLY = 1.0 / 36000;

TEST(FailureCountsTest, AFullCountDropsTheLeastFailedFirst)
{
    FailureCounts counts(HARDLY, 3, 100);
    for (int i = 0; i < 3; ++i)
        counts.Add("guesser");
    counts.Add("twice");
    counts.Add("twice");
    ASSERT_FALSE(counts.Reserve("guesser"));
    // Far more keys than the count holds, each failing once, again and again making room.
    for (int i = 0; i < 1000; ++i)
        counts.Add("stranger" + std::to_string(i));
    EXPECT_FALSE(counts.Reserve("guesser")) << "the refused key stays refused";
    EXPECT_TRUE(counts.Reserve("twice"));
    EXPECT_FALSE(counts.Reserve("twice")) << "a key with more failures than the rest keeps them";
}

TEST(FailureCountsTest, AttemptsSideBySideCountBeforeTheyAreChecked)
{
    FailureCounts counts(HARDLY, 3);
    std::vector<std::unique_ptr<ReservedFailures>> inFlight;
    for (int i = 0; i < 3; ++i) {
        inFlight.push_back(std::make_unique<ReservedFailures>());
        ASSERT_TRUE(inFlight.back()->Take(counts, "login"));
    }
    EXPECT_FALSE(ReservedFailures().Take(counts, "login")) << "none has failed yet, but three are being checked";
    // One fails and keeps its failure; two succeed and give theirs back.
    inFlight[0]->Failed();
    inFlight.clear();
    EXPECT_TRUE(counts.Reserve("login"));
    EXPECT_TRUE(counts.Reserve("login"));
    EXPECT_FALSE(counts.Reserve("login"));
}

} // namespace
