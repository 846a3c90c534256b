#pragma once

// The game's own easing curves, added by name to the tween engine's table when the root
// is constructed; tweens then name them like the standard curves.
class QuillonTransitions {
public:
    QuillonTransitions() = delete;

    static constexpr const char* CIRCLE_OUT = "circleOut";
    static constexpr const char* EASE_OUT_FIVE = "easeOutFive";
    static constexpr const char* EASE_IN_TWO = "easeInTwo";

    static void RegisterAll();

    // sqrt(t * (2 - t)).
    static double CircleOut(double t);
};
