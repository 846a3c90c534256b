#include "engine/anim/DelayedCall.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

DelayedCall::DelayedCall(Callback callback, double delay, int repeatCount)
    : callback_(std::move(callback)), delay_(std::max(delay, 0.0)), repeatCount_(repeatCount)
{
    if (repeatCount < 0)
        throw std::invalid_argument("DelayedCall: negative repeat count");
    if (repeatCount != 1 && delay_ <= 0.0)
        throw std::invalid_argument("DelayedCall: a repeating call needs a positive interval");
}

void DelayedCall::advanceTime(double seconds)
{
    if (finished() || seconds < 0.0)
        return;
    currentTime_ += seconds;
    // A long step may cover several intervals of a repeating call.
    while (!finished() && currentTime_ >= delay_) {
        currentTime_ -= delay_;
        if (repeatCount_ == 1) {
            completed_ = true;
            finish();
            auto callback = std::move(callback_);
            callback_ = nullptr;
            if (callback)
                callback();
            return;
        }
        if (repeatCount_ > 1)
            --repeatCount_;
        invoke();
    }
}

void DelayedCall::invoke()
{
    if (!callback_)
        return;
    // Moved out while it runs, so that the callback may safely replace or drop itself.
    auto callback = std::move(callback_);
    callback_ = nullptr;
    callback();
    if (!callback_)
        callback_ = std::move(callback);
}

} // namespace engine
