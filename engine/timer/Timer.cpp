/*
 * Implements a timer that keeps only its own state (count, due time, running flag) and leaves the
 * waiting to the shared TimerScheduler. Starting sets the due time and registers the timer there;
 * the scheduler calls fire() once that time has come, which counts the tick, stops or re-arms the
 * timer, and runs the callback last.
 */
#include "engine/timer/Timer.h"

#include "engine/timer/TimerScheduler.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

Timer::Timer(Key, double interval, int repeatCount, Callback onTick)
    : onTick_(std::move(onTick)), interval_(std::max(interval, 0.0)), repeatCount_(repeatCount)
{
    if (repeatCount < 0)
        throw std::invalid_argument("Timer: negative repeat count");
    // A one-shot may have no delay, and a negative one was raised to 0 above; it is then due at
    // the next poll.
    if (repeatCount != 1 && interval_ <= 0.0)
        throw std::invalid_argument("Timer: a repeating timer needs a positive interval");
}

std::shared_ptr<Timer> Timer::create(double interval, int repeatCount, Callback onTick)
{
    return std::make_shared<Timer>(Key{}, interval, repeatCount, std::move(onTick));
}

std::shared_ptr<Timer> Timer::delay(double seconds, Callback callback)
{
    auto timer = create(seconds, 1, std::move(callback));
    timer->start();
    return timer;
}

std::shared_ptr<Timer> Timer::every(double interval, Callback onTick, int repeatCount)
{
    auto timer = create(interval, repeatCount, std::move(onTick));
    timer->start();
    return timer;
}

void Timer::start()
{
    if (running_)
        return;
    if (repeatCount_ > 0 && count_ >= repeatCount_)
        count_ = 0; // a finished timer starts over
    auto scheduler = TimerScheduler::instance();
    due_ = scheduler->now() + interval_;
    running_ = true;
    scheduler->schedule(shared_from_this());
}

void Timer::stop()
{
    if (!running_)
        return;
    running_ = false;
    TimerScheduler::instance()->unschedule(this);
}

void Timer::reset()
{
    stop();
    count_ = 0;
}

void Timer::fire(double now)
{
    ++count_;
    if (repeatCount_ > 0 && count_ >= repeatCount_) {
        // Stopped before the callback runs, so the last tick sees running() as false and may call
        // start() again.
        stop();
    } else {
        // After a stall the timer ticks once and keeps its rhythm from now: no burst.
        due_ += interval_;
        // With an interval of 1 and 10 due, firing at 10.02 gives 11, while firing at 13.5 gives
        // 14.5.
        if (due_ <= now)
            due_ = now + interval_;
    }
    if (!onTick_)
        return;
    // Moved out while it runs, so that the tick may replace itself or drop the timer.
    auto tick = std::move(onTick_);
    onTick_ = nullptr;
    tick();
    if (!onTick_)
        onTick_ = std::move(tick);
}

} // namespace engine
