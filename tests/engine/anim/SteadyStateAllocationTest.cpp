// Per-frame work of clocks, tweens, delayed calls and timers allocates nothing once warm.
// Counting needs the sanitizer's allocation hooks, so this runs in the sanitizer build.
#include "engine/anim/Clock.h"
#include "engine/core/MainThreadPoll.h"
#include "engine/timer/Timer.h"
#include "engine/timer/TimerScheduler.h"

#include <gtest/gtest.h>

#include <atomic>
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
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(&onMalloc, &onFree) != 0;
    ASSERT_TRUE(installed);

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

    auto frame = [&] {
        now += 1.0 / 60.0;
        engine::MainThreadPoll::pollAll();
        root->advanceTime(1.0 / 60.0);
    };
    for (int i = 0; i < 30; ++i)
        frame(); // warm up: containers reach their size

    allocations = 0;
    counting = true;
    for (int i = 0; i < 300; ++i)
        frame();
    counting = false;

    EXPECT_EQ(allocations.load(), 0);
    EXPECT_GT(calls, 300 * 50);
    timer->stop();
    engine::TimerScheduler::instance()->setTimeSource(nullptr);
#endif
}
