#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/anim/Transitions.h"
#include "engine/geom/Point.h"

// A fade to an alpha.
// Callers keep one, reset it, fill what they need and hand it over; the tween copies
// the values at once. Completion arguments travel inside onComplete.
struct AnimatedFadingParameters {
    double FadeTo = 1;
    double Time = 1;
    std::string Transition = engine::Transitions::LINEAR;
    std::function<void()> onComplete;

    AnimatedFadingParameters() { SetDefault(); }

    void SetDefault()
    {
        FadeTo = 1;
        Time = 1;
        Transition = engine::Transitions::LINEAR;
        onComplete = nullptr;
    }
};
