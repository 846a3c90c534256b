/*
 * Checks how a clock passes scaled time to its objects and nested clocks, and runs delayed and
 * repeating calls. Probes record the steps they receive, and their actions change the clock in the
 * middle of an advance. The cases fix what such a change means: a removed object is not called any
 * more, and an added one waits for the next pass.
 */
#include "engine/anim/Clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using engine::Animatable;
using engine::Clock;

namespace {

// Records each advance it gets, and can run an action from inside it.
struct Probe : Animatable {
    std::vector<double> steps;
    std::function<void()> action;
    void advanceTime(double seconds) override
    {
        // Recorded before the action runs, so a step counts even if the action removes the probe
        // or purges the clock.
        steps.push_back(seconds);
        if (action)
            action();
    }
};

} // namespace

TEST(Clock, NestedClocksMultiplyTheirSpeeds)
{
    auto root = std::make_shared<Clock>();
    auto page = std::make_shared<Clock>();
    auto probe = std::make_shared<Probe>();
    root->add(page);
    page->add(probe);
    root->setSpeed(2.0);
    page->setSpeed(0.25);

    // The root turns 1.0 into 2.0, and the page turns that into 2.0 * 0.25 = 0.5.
    root->advanceTime(1.0);
    ASSERT_EQ(probe->steps.size(), 1u);
    EXPECT_DOUBLE_EQ(probe->steps[0], 0.5);
    EXPECT_DOUBLE_EQ(root->elapsedTime(), 2.0);
    EXPECT_DOUBLE_EQ(page->elapsedTime(), 0.5);

    // A delayed call on the inner clock runs in the inner clock's time.
    int calls = 0;
    page->delayCall([&] { ++calls; }, 1.0);
    // At a combined speed of 0.5, 1.9 gives the page 0.95, just short of the delay of 1.0. The
    // next 0.1 adds the missing 0.05.
    root->advanceTime(1.9);
    EXPECT_EQ(calls, 0);
    root->advanceTime(0.1);
    EXPECT_EQ(calls, 1);

    // Speed 0 pauses everything below.
    page->setSpeed(0.0);
    root->advanceTime(1.0);
    // Three advances were recorded before the pause; at speed 0 the probe is not called at all,
    // not even with a zero step.
    EXPECT_EQ(probe->steps.size(), 3u);
    EXPECT_THROW(page->setSpeed(-1.0), std::invalid_argument);
    EXPECT_THROW(page->add(page), std::invalid_argument);
}

TEST(Clock, DelayedCallRemovedDuringAnAdvanceNeverRuns)
{
    Clock clock;
    std::vector<std::string> log;
    // Declared before the first callback, which captures them by reference and uses them once they
    // are assigned.
    std::shared_ptr<engine::DelayedCall> second;
    std::shared_ptr<engine::DelayedCall> third;
    clock.delayCall(
        [&] {
            log.push_back("first");
            clock.remove(second);
            third->cancel();
        },
        0.5);
    second = clock.delayCall([&] { log.push_back("second"); }, 0.5);
    third = clock.delayCall([&] { log.push_back("third"); }, 0.5);

    // All three calls are due within this one step, so the first must stop the others in the same
    // pass. The second advance shows that they are not merely postponed.
    clock.advanceTime(1.0);
    clock.advanceTime(1.0);
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    EXPECT_TRUE(third->cancelled());
    EXPECT_FALSE(clock.contains(second));
    EXPECT_EQ(clock.objectCount(), 0u);
}

TEST(Clock, ChangesDuringAnAdvanceTakeEffectSafely)
{
    Clock clock;
    auto first = std::make_shared<Probe>();
    auto removed = std::make_shared<Probe>();
    auto added = std::make_shared<Probe>();
    clock.add(first);
    clock.add(removed);
    first->action = [&] {
        clock.remove(removed);
        clock.add(added);
        first->action = nullptr;
    };
    clock.advanceTime(0.1);
    EXPECT_EQ(first->steps.size(), 1u);
    EXPECT_TRUE(removed->steps.empty());
    EXPECT_TRUE(added->steps.empty()) << "added during a pass: first advanced in the next one";
    clock.advanceTime(0.1);
    EXPECT_EQ(first->steps.size(), 2u);
    EXPECT_EQ(added->steps.size(), 1u);
    EXPECT_TRUE(removed->steps.empty());

    // An object that removes itself and is dropped by everyone else survives its own call.
    auto self = std::make_shared<Probe>();
    std::weak_ptr<Probe> watch = self;
    // The action holds a weak pointer: a shared one would make the probe own itself, and watch
    // would never expire.
    self->action = [&clock, watch] { clock.remove(watch.lock()); };
    clock.add(self);
    self.reset();
    clock.advanceTime(0.1);
    EXPECT_TRUE(watch.expired());
    // first and added remain.
    EXPECT_EQ(clock.objectCount(), 2u);

    // Adding twice keeps one entry.
    clock.add(first);
    EXPECT_EQ(clock.objectCount(), 2u);
}

TEST(Clock, PurgeDropsEverythingAlsoDuringAnAdvance)
{
    Clock clock;
    auto a = std::make_shared<Probe>();
    auto b = std::make_shared<Probe>();
    clock.add(a);
    clock.add(b);
    // a comes before b, so the purge must also keep b from being reached in this pass.
    a->action = [&] { clock.purge(); };
    clock.advanceTime(0.1);
    EXPECT_EQ(a->steps.size(), 1u);
    EXPECT_TRUE(b->steps.empty());
    EXPECT_EQ(clock.objectCount(), 0u);
    EXPECT_FALSE(clock.contains(a));
}

TEST(Clock, RepeatingCallsCountAndCancel)
{
    Clock clock;
    int ticks = 0;
    auto three = clock.repeatCall([&] { ++ticks; }, 0.25, 3);
    // 0.6 holds two intervals of 0.25 and leaves 0.1 over.
    clock.advanceTime(0.6); // two intervals in one step
    EXPECT_EQ(ticks, 2);
    // There is time for several more intervals, but the limit of 3 allows just one more tick.
    clock.advanceTime(1.0);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(three->completed());
    EXPECT_FALSE(clock.contains(three));

    int endless = 0;
    std::shared_ptr<engine::DelayedCall> call;
    call = clock.repeatCall(
        [&] {
            if (++endless == 4)
                call->cancel();
        },
        0.1);
    // The step has room for about a hundred intervals, so the cancel on the fourth must end the
    // repeats within the same advance.
    clock.advanceTime(10.0);
    EXPECT_EQ(endless, 4);
    EXPECT_TRUE(call->cancelled());
    EXPECT_EQ(clock.objectCount(), 0u);

    // A zero interval would fit into a step without end, so it is rejected when the call is made.
    EXPECT_THROW(clock.repeatCall([] {}, 0.0), std::invalid_argument);
}
