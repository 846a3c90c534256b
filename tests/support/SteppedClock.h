#pragma once

#include "engine/anim/Animatable.h"

#include <memory>

namespace zestrel::test {

// Advances anything animatable (a clock, a frame clip) in fixed frames, as the headless
// loop does, so tests can speak in frames and seconds without rounding surprises.
class SteppedClock {
public:
    static constexpr double FRAME = 1.0 / 60.0;

    explicit SteppedClock(std::shared_ptr<engine::Animatable> target, double step = FRAME)
        : target_(std::move(target)), step_(step)
    {
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            target_->advanceTime(step_);
            elapsed_ += step_;
        }
    }
    // Whole steps covering the seconds (rounded to the nearest step).
    void seconds(double s) { frames(static_cast<int>(s / step_ + 0.5)); }
    double elapsed() const { return elapsed_; }

private:
    std::shared_ptr<engine::Animatable> target_;
    double step_;
    double elapsed_ = 0.0;
};

} // namespace zestrel::test
