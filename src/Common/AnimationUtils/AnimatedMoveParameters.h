#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/anim/Transitions.h"
#include "engine/geom/Point.h"

// A move of a piece's container to a position.
// Callers keep one, reset it, fill what they need and hand it over; the tween copies
// the values at once. Completion arguments travel inside onComplete.
struct AnimatedMoveParameters {
    std::optional<engine::Point> DestinationPos;
    double Time = 1;
    std::string Transition = engine::Transitions::LINEAR;
    // DestinationPos is in stage coordinates, converted into the parent's when the tween starts.
    bool GlobalSpace = false;
    std::function<void()> onComplete;

    AnimatedMoveParameters() { SetDefault(); }

    void SetDefault()
    {
        DestinationPos.reset();
        Time = 1;
        Transition = engine::Transitions::LINEAR;
        GlobalSpace = false;
        onComplete = nullptr;
    }
};
