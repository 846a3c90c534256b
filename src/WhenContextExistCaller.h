#pragma once

#include "engine/anim/Animatable.h"

#include <cstddef>
#include <deque>
#include <functional>

// Runs deferred calls one per frame, oldest first. It advances only while the engine runs
// frames, which it does only with a valid graphics context.
class WhenContextExistCaller : public engine::Animatable {
public:
    void AddCall(std::function<void()> call);
    std::size_t PendingCount() const { return mCalls.size(); }

    void advanceTime(double seconds) override;

private:
    std::deque<std::function<void()>> mCalls;
};
