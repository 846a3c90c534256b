#pragma once

#include <functional>
#include <memory>

namespace engine {

class TimerScheduler;

// A real-time timer: one-shot delays and repeating ticks, driven by the TimerScheduler
// from the frame loop. While it runs the scheduler holds it, so a fire-and-forget delay
// needs no owner; an owner that may go away first stops it when it is deleted.
class Timer : public std::enable_shared_from_this<Timer> {
public:
    using Callback = std::function<void()>;

    // repeatCount: ticks in all, 0 ticks until stopped. A repeating timer needs a positive
    // interval (std::invalid_argument otherwise). The timer waits for start().
    static std::shared_ptr<Timer> create(double interval, int repeatCount, Callback onTick);
    // Started timers: one call after a delay, or a tick every interval.
    static std::shared_ptr<Timer> delay(double seconds, Callback callback);
    static std::shared_ptr<Timer> every(double interval, Callback onTick, int repeatCount = 0);

    // Starts counting an interval from now; no effect while running.
    void start();
    // No further tick, also when stopped from inside its own tick.
    void stop();
    // Stops and sets the tick count back to 0.
    void reset();

    bool running() const { return running_; }
    int currentCount() const { return count_; }
    int repeatCount() const { return repeatCount_; }
    double interval() const { return interval_; }

    struct Key {};
    Timer(Key, double interval, int repeatCount, Callback onTick);

private:
    friend class TimerScheduler;
    // Called by the scheduler when due; `now` decides the next due time of a repeat.
    void fire(double now);

    Callback onTick_;
    double interval_;
    double due_ = 0.0;
    unsigned long long order_ = 0;
    int repeatCount_;
    int count_ = 0;
    bool running_ = false;
};

} // namespace engine
