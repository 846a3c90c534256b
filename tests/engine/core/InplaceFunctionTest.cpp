/*
 * Checks ownership in two memory helpers. InplaceFunction must call, move and destroy its callable
 * correctly whether it fits the 64-byte buffer or not, and must stay empty when built from
 * something empty. The block pool must not hand a block out again while a weak handle still refers
 * to it.
 */
#include "engine/core/BlockPool.h"
#include "engine/core/InplaceFunction.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

namespace {

using Callback = engine::InplaceFunction<void(), 64>;

// Counts its own live copies, so a leak or a double destruction shows in `alive`.
template <size_t Padding>
struct Counted {
    explicit Counted(int& alive, int& calls) : alive(&alive), calls(&calls) { ++alive; }
    // Leaves the source's pointers intact, because a moved-from object is still destroyed and must
    // take itself off the count.
    Counted(Counted&& other) noexcept : alive(other.alive), calls(other.calls) { ++*alive; }
    Counted(const Counted& other) : alive(other.alive), calls(other.calls) { ++*alive; }
    ~Counted() { --*alive; }
    void operator()() { ++*calls; }
    int* alive;
    int* calls;
    std::array<char, Padding> padding{};
};

} // namespace

TEST(InplaceFunction, SmallAndLargeCallablesAreCalledMovedAndDestroyedOnce)
{
    // `callable` is a by-value parameter, so it counts as one live object throughout, and moving
    // it into `first` makes two. The inner scope ends before the calls are checked, so all three
    // wrappers are gone by then.
    auto check = [](auto callable, int& alive, int& calls) {
        {
            Callback first(std::move(callable));
            first();
            Callback second(std::move(first));
            EXPECT_FALSE(first);
            ASSERT_TRUE(second);
            second();
            Callback third;
            third = std::move(second);
            third();
            EXPECT_EQ(alive, 2); // the moved-from argument and the one inside
            third = nullptr;
            EXPECT_FALSE(third);
            EXPECT_EQ(alive, 1);
        }
        EXPECT_EQ(calls, 3);
    };
    int alive = 0, calls = 0;
    // On a 64-bit platform two pointers and 8 bytes of padding make 24 bytes, within the 64
    // available; with 200 bytes of padding it is 216.
    check(Counted<8>(alive, calls), alive, calls); // in place
    EXPECT_EQ(alive, 0);
    alive = calls = 0;
    check(Counted<200>(alive, calls), alive, calls); // on the heap
    EXPECT_EQ(alive, 0);
}

TEST(InplaceFunction, AnEmptyStdFunctionOrNullPointerStaysEmpty)
{
    std::function<void()> none;
    void (*nothing)() = nullptr;
    // Wrapping the empty function as an ordinary callable would make the Callback test true and
    // fail only when called.
    EXPECT_FALSE(Callback(none));
    EXPECT_FALSE(Callback(nothing));
    EXPECT_FALSE(Callback(nullptr));
    EXPECT_THROW(Callback()(), std::bad_function_call);

    int calls = 0;
    std::function<void()> some = [&calls] { ++calls; };
    Callback wrapped(some);
    ASSERT_TRUE(wrapped);
    wrapped();
    EXPECT_EQ(calls, 1);

    engine::InplaceFunction<double(double), 32> twice = [](double v) { return 2 * v; };
    EXPECT_EQ(twice(1.5), 3.0);
}

TEST(BlockPool, ABlockIsReusedOnlyOnceItsLastWeakHandleIsGone)
{
    struct Thing {
        int value = 7;
    };
    auto first = engine::makePooled<Thing>();
    const void* block = first.get();
    // The weak handle does not keep the Thing alive, but its control block has to stay in memory,
    // so the block cannot go back to the pool yet.
    std::weak_ptr<Thing> watcher = first;
    first.reset();
    EXPECT_TRUE(watcher.expired());

    auto second = engine::makePooled<Thing>();
    EXPECT_NE(static_cast<const void*>(second.get()), block) << "reused while a weak handle still named it";
    watcher.reset();

    auto third = engine::makePooled<Thing>();
    EXPECT_EQ(static_cast<const void*>(third.get()), block);
    // The reused block holds a newly constructed Thing, not the old one's remains.
    EXPECT_EQ(third->value, 7);
}
