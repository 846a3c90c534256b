/*
 * Checks helpers that live across frames: a queue that runs deferred calls, per-requester counters
 * that decide whether the game accepts touches, a weighted loading progress value and a frame rate
 * meter. The queue and the meter move only when advanceTime is called, so the tests play the
 * frames by hand. Requester ids come from a static source and are shared between TouchableRequests
 * objects, while the counts belong to each object.
 */
#include "FpsMeter.h"
#include "LoadProgress.h"
#include "TouchableRequests.h"
#include "WhenContextExistCaller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(WhenContextExistCallerTest, RunsOneCallPerFrameOldestFirst)
{
    WhenContextExistCaller caller;
    std::vector<std::string> ran;
    caller.AddCall([&] { ran.push_back("a"); });
    // This call adds another one while the queue is running it. The new call must wait for a later
    // frame and go behind "c", which was already queued.
    caller.AddCall([&] {
        ran.push_back("b");
        caller.AddCall([&] { ran.push_back("d"); });
    });
    caller.AddCall([&] { ran.push_back("c"); });
    caller.advanceTime(1.0 / 60);
    EXPECT_EQ(ran, std::vector<std::string>({"a"}));
    caller.advanceTime(1.0 / 60);
    caller.advanceTime(1.0 / 60);
    EXPECT_EQ(ran, std::vector<std::string>({"a", "b", "c"}));
    caller.advanceTime(1.0 / 60);
    EXPECT_EQ(ran, std::vector<std::string>({"a", "b", "c", "d"}));
    // A frame with an empty queue must pass without running anything again.
    caller.advanceTime(1.0 / 60);
    EXPECT_EQ(ran.size(), 4u);
    EXPECT_EQ(caller.PendingCount(), 0u);
}

TEST(TouchableRequestsTest, GameIsTouchableOnlyWhileEveryCounterIsZero)
{
    TouchableRequests requests;
    const auto popups = TouchableRequests::NewRequesterId();
    const auto map = TouchableRequests::NewRequesterId();
    EXPECT_NE(popups, map);
    EXPECT_TRUE(requests.AllZero());

    // Locks twice, releases once: still locked.
    requests.Change(false, popups);
    // Change(false) subtracts one and Change(true) adds one, so the three calls take the count
    // through -1 and -2 back to -1.
    requests.Change(false, popups);
    requests.Change(true, popups);
    EXPECT_FALSE(requests.AllZero());
    EXPECT_EQ(requests.CountOf(popups), -1);
    requests.Change(true, popups);
    EXPECT_TRUE(requests.AllZero());
    // An entry back at zero leaves the map.
    EXPECT_EQ(requests.EntryCount(), 0u);

    // Releasing without a lock locks too.
    requests.Change(true, map);
    EXPECT_FALSE(requests.AllZero());
    requests.Change(false, popups);
    // The map counter returns to zero here, but popups still stands at -1, and a single nonzero
    // counter is enough to keep the game locked.
    requests.Change(false, map);
    EXPECT_FALSE(requests.AllZero());
    requests.Change(true, popups);
    EXPECT_TRUE(requests.AllZero());
}

TEST(TouchableRequestsTest, CounterLeavingTheListKeepsTheOthersCounts)
{
    TouchableRequests requests;
    const TouchableRequests::RequesterId a = TouchableRequests::NewRequesterId(), b = TouchableRequests::NewRequesterId(),
                                         c = TouchableRequests::NewRequesterId();
    // The requesters end at -1, -2 and +1. With three different counts, a mix-up while entries
    // move is visible.
    requests.Change(false, a);
    requests.Change(false, b);
    requests.Change(false, b);
    requests.Change(true, c);
    // The first entry leaves; the last one takes its place.
    requests.Change(true, a);
    // An id that has no entry reads as zero, the same as one that never asked.
    EXPECT_EQ(requests.CountOf(a), 0);
    EXPECT_EQ(requests.CountOf(b), -2);
    EXPECT_EQ(requests.CountOf(c), 1);
    EXPECT_EQ(requests.EntryCount(), 2u);
    // Changes after the removal must still find the moved entries: c goes from 1 to 0 and b from
    // -2 to 0.
    requests.Change(false, c);
    requests.Change(true, b);
    requests.Change(true, b);
    EXPECT_TRUE(requests.AllZero());
}

TEST(TouchableRequestsTest, IdsOfDeletedRequestersAreNeverReused)
{
    TouchableRequests requests;
    TouchableRequests::RequesterId previous = 0;
    for (int i = 0; i < 100; ++i) {
        const auto id = TouchableRequests::NewRequesterId();
        EXPECT_GT(id, previous);
        previous = id;
        // Each requester is left with a lock it never releases, so its entry stays behind and a
        // reused id would inherit a count of -1.
        requests.Change(false, id);
    }
    EXPECT_EQ(requests.EntryCount(), 100u);
    // A new requester starts at zero whatever earlier ones left behind.
    EXPECT_EQ(requests.CountOf(TouchableRequests::NewRequesterId()), 0);
}

TEST(LoadProgressTest, WeightsCountFilesAndThePlayerDataShare)
{
    struct Case {
        int d, i;
        double p, wd, wi, ws;
    };
    // The player data share comes off first and the files split the rest by number: with 3 and 1
    // files and a share of 0.2, the remaining 0.8 divides into 0.6 and 0.2. With no files at all
    // the whole rest goes to the scaled weight, where a plain division would be 0 / 0. The weights
    // of each row add up to 1.
    const std::vector<Case> cases = {
        {10, 0, 0, 1, 0, 0},
        {10, 0, 0.2, 0.8, 0, 0.2},
        {3, 1, 0, 0.75, 0.25, 0},
        {3, 1, 0.2, 0.6, 0.2, 0.2},
        {0, 0, 0.2, 0.8, 0, 0.2},
    };
    for (const Case& c : cases) {
        LoadProgress progress;
        progress.Start(c.d, c.i, c.p);
        EXPECT_DOUBLE_EQ(progress.ScaledWeight(), c.wd);
        EXPECT_DOUBLE_EQ(progress.IndependentWeight(), c.wi);
        EXPECT_DOUBLE_EQ(progress.PlayerDataWeight(), c.ws);
        EXPECT_DOUBLE_EQ(progress.Value(), 0);
    }
}

TEST(LoadProgressTest, ValueRisesToOneAndNeverPastIt)
{
    LoadProgress progress;
    progress.Start(3, 1, 0.2);
    progress.ReportScaled(0.5);
    // The weights are 0.6, 0.2 and 0.2, so half of the scaled part gives 0.6 * 0.5 = 0.3.
    EXPECT_DOUBLE_EQ(progress.Value(), 0.3);
    progress.ReportPlayerData(1);
    EXPECT_DOUBLE_EQ(progress.Value(), 0.5);
    progress.ReportScaled(1.2);
    progress.ReportIndependent(1);
    EXPECT_DOUBLE_EQ(progress.Value(), 1);
    // A negative report counts as 0, leaving 0.2 + 0.2 = 0.4; used as it is, it would give 0.1.
    // The value may also fall again when a lower figure is reported.
    progress.ReportScaled(-0.5);
    EXPECT_DOUBLE_EQ(progress.Value(), 0.4);

    // Thirds do not add up to exactly 1 in floating point; the value stays within [0, 1].
    progress.Start(1, 2, 0.2);
    progress.ReportScaled(1);
    progress.ReportIndependent(1);
    progress.ReportPlayerData(1);
    EXPECT_LE(progress.Value(), 1.0);
    EXPECT_NEAR(progress.Value(), 1.0, 1e-12);
}

TEST(FpsMeterTest, FirstSampleOnTheTenthFrameAndAPlainMean)
{
    // Both figures are static, so results of an earlier meter have to be cleared first.
    FpsMeter::current_fps = FpsMeter::avg_fps = 0;
    FpsMeter meter;
    for (int i = 0; i < 9; ++i)
        meter.advanceTime(1.0 / 60);
    EXPECT_EQ(FpsMeter::avg_fps, 0);
    meter.advanceTime(1.0 / 60);
    EXPECT_NEAR(FpsMeter::current_fps, 60, 1e-9);
    EXPECT_NEAR(FpsMeter::avg_fps, 60, 1e-9);
    // Ten frames of 1/20 s make the second sample, 20. The mean of the samples is (60 + 20) / 2 =
    // 40, whereas 20 frames over the total of 2/3 s would give 30.
    for (int i = 0; i < 10; ++i)
        meter.advanceTime(1.0 / 20);
    EXPECT_NEAR(FpsMeter::current_fps, 20, 1e-9);
    // Each sample weighs the same whatever its duration.
    EXPECT_NEAR(FpsMeter::avg_fps, 40, 1e-9);
}

} // namespace
