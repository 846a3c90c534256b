#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/anim/Transitions.h"
#include "engine/geom/Point.h"

// A fade with a scale of both axes.
// Callers keep one, reset it, fill what they need and hand it over; the tween copies
// the values at once. Completion arguments travel inside onComplete.
struct AnimatedFadingAndScalingParameters {
    double FadeTo = 1;
    double DestinationScale = 1;
    double Time = 1;
    std::string Transition = engine::Transitions::LINEAR;
    std::function<void()> onComplete;

    AnimatedFadingAndScalingParameters() { SetDefault(); }

    void SetDefault()
    {
        FadeTo = 1;
        DestinationScale = 1;
        Time = 1;
        Transition = engine::Transitions::LINEAR;
        onComplete = nullptr;
    }
};
