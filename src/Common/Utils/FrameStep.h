#pragma once

#include "engine/anim/Animatable.h"

#include <functional>
#include <memory>
#include <utility>

namespace engine {
class Clock;
}

// Lets a component put its frame step on a clock from its own constructor, before any
// shared handle to it exists. The owner calls Stop in its Delete; a clock that still
// holds the step afterwards advances nothing.
class FrameStep : public engine::Animatable {
public:
    explicit FrameStep(std::function<void(double)> step) : mStep(std::move(step)) {}
    void advanceTime(double seconds) override
    {
        if (mStep)
            mStep(seconds);
    }
    void Stop() { mStep = nullptr; }

private:
    std::function<void(double)> mStep;
};

