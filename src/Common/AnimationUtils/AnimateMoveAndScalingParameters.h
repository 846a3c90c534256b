#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/anim/Transitions.h"
#include "engine/geom/Point.h"

// A move with a scale of both axes.
// Callers keep one, reset it, fill what they need and hand it over; the tween copies
// the values at once. Completion arguments travel inside onComplete.
struct AnimateMoveAndScalingParameters {
    std::optional<engine::Point> DestinationPos;
    double DestinationScale = 1;
    double Time = 1;
    std::string Transition = engine::Transitions::LINEAR;
    bool GlobalSpace = false;
    std::function<void()> onComplete;

    AnimateMoveAndScalingParameters() { SetDefault(); }

    void SetDefault()
    {
        DestinationPos.reset();
        DestinationScale = 1;
        Time = 1;
        Transition = engine::Transitions::LINEAR;
        GlobalSpace = false;
        onComplete = nullptr;
    }
};
