#pragma once

#include "engine/core/MainThreadPoll.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Timer;

// Runs the real-time timers: polled once per frame through MainThreadPoll, it fires every
// timer that has come due by the monotonic time source, earliest first. Independent of the
// animation clocks, so a paused page does not hold timers back.
class TimerScheduler : public Pollable {
public:
    // Monotonic time in seconds.
    using TimeSource = std::function<double()>;

    // The one scheduler, registered with MainThreadPoll when first asked for.
    static std::shared_ptr<TimerScheduler> instance();

    // Tests step time by hand; an empty function restores the steady system clock. Set it
    // while no timer runs: due times are kept in the source's own time.
    void setTimeSource(TimeSource source);
    double now() const;

    // Stops every timer (tests, and leaving the program).
    void stopAll();
    size_t runningCount() const;

    void poll() override;

private:
    friend class Timer;
    void schedule(const std::shared_ptr<Timer>& timer);
    void unschedule(const Timer* timer);
    void compact();

    TimeSource source_;
    std::vector<std::shared_ptr<Timer>> running_;
    std::vector<std::shared_ptr<Timer>> firing_;
    unsigned long long sequence_ = 0;
    bool polling_ = false;
    bool holes_ = false;
};

} // namespace engine
