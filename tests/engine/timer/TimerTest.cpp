#include "engine/core/MainThreadPoll.h"
#include "engine/timer/Timer.h"
#include "engine/timer/TimerScheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::MainThreadPoll;
using engine::Timer;
using engine::TimerScheduler;

namespace {

// Steps the scheduler's time by hand and polls the way the frame loop does.
class TimerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TimerScheduler::instance()->stopAll();
        TimerScheduler::instance()->setTimeSource([this] { return now_; });
    }
    void TearDown() override
    {
        TimerScheduler::instance()->stopAll();
        TimerScheduler::instance()->setTimeSource(nullptr);
    }
    void frame(double seconds)
    {
        now_ += seconds;
        MainThreadPoll::pollAll();
    }
    double now_ = 1000.0;
};

} // namespace

TEST_F(TimerTest, OneShotDelayFiresOnceWhenDueFromTheFramePoll)
{
    int calls = 0;
    auto timer = Timer::delay(0.5, [&] { ++calls; });
    frame(0.49);
    EXPECT_EQ(calls, 0);
    frame(0.01);
    EXPECT_EQ(calls, 1);
    frame(5.0);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(timer->running());
    EXPECT_EQ(TimerScheduler::instance()->runningCount(), 0u);

    // Fire and forget: the scheduler holds the timer while it runs.
    bool fired = false;
    Timer::delay(0.1, [&] { fired = true; });
    frame(0.1);
    EXPECT_TRUE(fired);
}

TEST_F(TimerTest, RepeatingTicksKeepTheirRhythmAndCountDown)
{
    std::vector<double> at;
    auto timer = Timer::every(0.03, [&] { at.push_back(now_); }, 4);
    const double start = now_;
    for (int i = 0; i < 10; ++i)
        frame(0.01);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0] - start, 0.03, 1e-9);
    EXPECT_NEAR(at[2] - start, 0.09, 1e-9);
    // A stalled frame gives one tick, not a burst, and the rhythm starts again from it.
    frame(1.0);
    EXPECT_EQ(at.size(), 4u);
    EXPECT_EQ(timer->currentCount(), 4);
    EXPECT_FALSE(timer->running()) << "its four ticks are done";

    // Started again, a finished timer counts from zero.
    timer->start();
    frame(0.03);
    EXPECT_EQ(timer->currentCount(), 1);
    timer->stop();
}

TEST_F(TimerTest, StoppingFromATickOrBeforeTheDueTime)
{
    int ticks = 0;
    std::shared_ptr<Timer> endless;
    endless = Timer::every(0.125, [&] {
        if (++ticks == 2)
            endless->stop();
    });
    auto cancelled = Timer::delay(0.1875, [] { FAIL() << "stopped before it was due"; });
    frame(0.125);
    cancelled->stop();
    for (int i = 0; i < 5; ++i)
        frame(0.125);
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(endless->running());

    // reset() stops and clears the count; start() then counts a full interval from now.
    endless->reset();
    EXPECT_EQ(endless->currentCount(), 0);
    endless->start();
    frame(0.0625);
    EXPECT_EQ(ticks, 2);
    frame(0.0625);
    EXPECT_EQ(ticks, 3);
}

TEST_F(TimerTest, DueTimersFireEarliestFirstAndChangesWaitForTheNextPoll)
{
    std::vector<std::string> log;
    std::shared_ptr<Timer> late;
    Timer::delay(0.3, [&] { log.push_back("b"); });
    Timer::delay(0.2, [&] {
        log.push_back("a");
        // A timer made during a poll waits for the next one, even with no delay.
        Timer::delay(0.0, [&] { log.push_back("c"); });
        late->stop();
    });
    late = Timer::delay(0.25, [&] { log.push_back("never"); });
    frame(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    frame(0.0);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));

    EXPECT_THROW(Timer::every(0.0, [] {}), std::invalid_argument);
    EXPECT_THROW(Timer::create(1.0, -1, [] {}), std::invalid_argument);
}
