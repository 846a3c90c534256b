#pragma once

#include "engine/anim/Transient.h"
#include "engine/core/InplaceFunction.h"

namespace engine {

// Calls a function once after a delay, or repeatedly at an interval, in the time of the
// clock that advances it. The handle that Clock::delayCall and Clock::repeatCall return.
class DelayedCall : public Transient {
public:
    // Room for a few handles and a completion in place: see InplaceFunction.
    using Callback = InplaceFunction<void(), 64>;

    // repeatCount: how many calls in all; 0 repeats until cancelled. A repeating call
    // needs a positive interval (std::invalid_argument otherwise).
    DelayedCall(Callback callback, double delay, int repeatCount = 1);

    // No further call happens, also when cancelled from inside its own callback.
    void cancel() { finish(); }
    bool cancelled() const { return finished() && !completed_; }
    bool completed() const { return completed_; }

    double delay() const { return delay_; }
    // Calls still to come (0 for an endless call).
    int repeatCount() const { return repeatCount_; }
    // Time since the last call (or the start).
    double currentTime() const { return currentTime_; }

    void advanceTime(double seconds) override;

private:
    void invoke();

    Callback callback_;
    double delay_;
    double currentTime_ = 0.0;
    int repeatCount_;
    bool completed_ = false;
};

} // namespace engine
