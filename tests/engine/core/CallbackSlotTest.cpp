/*
 * Checks that callbacks made by a CallbackGuard reach their owner only while it lives, even after
 * its slot has passed to another owner. Those from Make() also stop at the next Advance(), while
 * those from MakeForAnyRound() go on running and receive the round they were made in.
 */
#include "engine/core/CallbackSlot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Must be held by a shared_ptr: without one weak_from_this() is empty and the callbacks have no
// owner to reach.
struct Owner : std::enable_shared_from_this<Owner> {
    engine::CallbackGuard<Owner> callbacks;
    std::vector<int> calls;

    std::function<void(int)> Current()
    {
        return callbacks.Make(weak_from_this(), [](Owner& self, int value) { self.calls.push_back(value); });
    }
    std::function<void()> AnyRound()
    {
        return callbacks.MakeForAnyRound(weak_from_this(), [](Owner& self, std::uint32_t round) {
            // Logs 1 while the callback's own round is still current and 0 once a later one has
            // begun.
            self.calls.push_back(round == self.callbacks.Generation() ? 1 : 0);
        });
    }
};

} // namespace

TEST(CallbackGuardTest, CallbackRunsOnlyInItsRoundAndWhileItsOwnerLives)
{
    auto owner = std::make_shared<Owner>();
    auto first = owner->Current();
    first(1);
    owner->callbacks.Advance();
    first(2);
    auto second = owner->Current();
    second(3);
    EXPECT_EQ(owner->calls, (std::vector<int>{1, 3}));

    owner.reset();
    second(4); // must not touch the freed owner
}

TEST(CallbackGuardTest, ReusedSlotDoesNotLeadAnOldCallbackToTheNewOwner)
{
    auto old = std::make_shared<Owner>();
    auto stale = old->Current();
    auto staleAnyRound = old->AnyRound();
    old.reset();
    // Released slots are handed out again, newest first.
    auto next = std::make_shared<Owner>();
    auto fresh = next->Current();
    // The old callbacks must recognise that their slot has changed hands, or 1 and a round result
    // would land in next->calls.
    stale(1);
    staleAnyRound();
    fresh(2);
    EXPECT_EQ(next->calls, (std::vector<int>{2}));
}

TEST(CallbackGuardTest, AnyRoundCallbackRunsAfterANewRoundAndTellsItsOwn)
{
    auto owner = std::make_shared<Owner>();
    auto made = owner->AnyRound();
    made();
    owner->callbacks.Advance();
    made();
    EXPECT_EQ(owner->calls, (std::vector<int>{1, 0}));
}
