// Per-frame work of clocks, tweens, delayed calls and timers allocates nothing once warm.
// Counting needs the sanitizer's allocation hooks, so this runs in the sanitizer build.
#include "engine/anim/Clock.h"
#include "engine/core/MainThreadPoll.h"
#include "engine/timer/Timer.h"
#include "engine/timer/TimerScheduler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ZESTREL_COUNT_ALLOCATIONS 1
// From the sanitizer runtime (GCC ships no header for it).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, size_t),
                                                         void (*onFree)(const volatile void*));
#endif

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

#ifdef ZESTREL_COUNT_ALLOCATIONS
void onMalloc(const volatile void*, size_t)
{
    if (counting.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
}
void onFree(const volatile void*) {}

// Steps 30 frames to warm up (containers reach their size), then counts the next 300.
long AllocationsOfWarmFrames(const std::function<void()>& frame)
{
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(&onMalloc, &onFree) != 0;
    EXPECT_TRUE(installed);
    for (int i = 0; i < 30; ++i)
        frame();
    allocations = 0;
    counting = true;
    for (int i = 0; i < 300; ++i)
        frame();
    counting = false;
    return allocations.load();
}
#endif

struct Dot {
    double x() const { return x_; }
    void setX(double v) { x_ = v; }
    double alpha() const { return alpha_; }
    void setAlpha(double v) { alpha_ = v; }
    double x_ = 0, alpha_ = 1;
};

} // namespace

TEST(SteadyState, FramesAllocateNothing)
{
#ifndef ZESTREL_COUNT_ALLOCATIONS
    GTEST_SKIP() << "allocation counting needs the sanitizer build";
#else
    auto root = std::make_shared<engine::Clock>();
    auto page = std::make_shared<engine::Clock>();
    root->add(page);
    std::vector<std::shared_ptr<Dot>> dots;
    int calls = 0;
    for (int i = 0; i < 50; ++i) {
        dots.push_back(std::make_shared<Dot>());
        page->tween(dots.back(), 0.5 + i * 0.01, "easeInOutBack")
            ->animate("x", 100.0)
            .fadeTo(0.0)
            .setRepeatCount(0)
            .setReverse(true)
            .setOnUpdate([&calls] { ++calls; });
        page->repeatCall([&calls] { ++calls; }, 0.1 + i * 0.001);
    }
    double now = 0.0;
    engine::TimerScheduler::instance()->stopAll();
    engine::TimerScheduler::instance()->setTimeSource([&now] { return now; });
    auto timer = engine::Timer::every(0.03, [&calls] { ++calls; });

    EXPECT_EQ(AllocationsOfWarmFrames([&] {
        now += 1.0 / 60.0;
        engine::MainThreadPoll::pollAll();
        root->advanceTime(1.0 / 60.0);
    }), 0);
    EXPECT_GT(calls, 300 * 50);
    timer->stop();
    engine::TimerScheduler::instance()->setTimeSource(nullptr);
#endif
}

TEST(SteadyState, TweensAndCallsMadeInAFrameAllocateNothingOnceWarm)
{
#ifndef ZESTREL_COUNT_ALLOCATIONS
    GTEST_SKIP() << "allocation counting needs the sanitizer build";
#else
    // As a level does: each frame starts a flash and a delayed step whose callbacks hold a
    // handle and a completion, and the ones of earlier frames run out.
    auto clock = std::make_shared<engine::Clock>();
    auto dot = std::make_shared<Dot>();
    std::weak_ptr<Dot> weakDot = dot;
    int done = 0;
    std::function<void()> completion = [&done] { ++done; };
    EXPECT_EQ(AllocationsOfWarmFrames([&] {
        clock->tween(dot, 0.1, "easeOut")->animate("x", 0).fadeTo(0.5).setOnComplete([weakDot, completion] {
            if (const auto d = weakDot.lock())
                d->setX(1);
            completion();
        });
        clock->delayCall([weakDot, completion] {
            if (weakDot.lock())
                completion();
        }, 0.05);
        clock->advanceTime(1.0 / 60.0);
    }), 0);
    EXPECT_GT(done, 500);
#endif
}
