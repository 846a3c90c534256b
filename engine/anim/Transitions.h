#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// The table of easing curves by name. A curve maps the time ratio of a tween (0 at its
// start, 1 at its end) to the eased ratio; the standard curves map 0 to 0 and 1 to 1.
// Programs add curves of their own under new names; tweens name curves from here.
class Transitions {
public:
    using Curve = std::function<double(double)>;

    static constexpr const char* LINEAR = "linear";
    static constexpr const char* EASE_IN = "easeIn";
    static constexpr const char* EASE_OUT = "easeOut";
    static constexpr const char* EASE_IN_OUT = "easeInOut";
    static constexpr const char* EASE_OUT_IN = "easeOutIn";
    static constexpr const char* EASE_IN_CUBIC = "easeInCubic";
    static constexpr const char* EASE_OUT_CUBIC = "easeOutCubic";
    static constexpr const char* EASE_IN_OUT_CUBIC = "easeInOutCubic";
    static constexpr const char* EASE_OUT_IN_CUBIC = "easeOutInCubic";
    static constexpr const char* EASE_IN_BACK = "easeInBack";
    static constexpr const char* EASE_OUT_BACK = "easeOutBack";
    static constexpr const char* EASE_IN_OUT_BACK = "easeInOutBack";
    static constexpr const char* EASE_OUT_IN_BACK = "easeOutInBack";
    static constexpr const char* EASE_IN_ELASTIC = "easeInElastic";
    static constexpr const char* EASE_OUT_ELASTIC = "easeOutElastic";
    static constexpr const char* EASE_IN_OUT_ELASTIC = "easeInOutElastic";
    static constexpr const char* EASE_OUT_IN_ELASTIC = "easeOutInElastic";
    static constexpr const char* EASE_IN_BOUNCE = "easeInBounce";
    static constexpr const char* EASE_OUT_BOUNCE = "easeOutBounce";
    static constexpr const char* EASE_IN_OUT_BOUNCE = "easeInOutBounce";
    static constexpr const char* EASE_OUT_IN_BOUNCE = "easeOutInBounce";

    // Throws std::invalid_argument naming the curve when there is none of that name.
    static const Curve& get(const std::string& name);
    static bool contains(const std::string& name);
    // Adds a curve or replaces the one of that name; an empty function is refused.
    static void registerCurve(const std::string& name, Curve curve);
    // Every registered name, sorted.
    static std::vector<std::string> names();

    // The standard curves, also reachable directly.
    static double linear(double t);
    static double easeIn(double t);
    static double easeOut(double t);
    static double easeInOut(double t);
    static double easeOutIn(double t);
    static double easeInBack(double t);
    static double easeOutBack(double t);
    static double easeInOutBack(double t);
    static double easeOutInBack(double t);
    static double easeInElastic(double t);
    static double easeOutElastic(double t);
    static double easeInOutElastic(double t);
    static double easeOutInElastic(double t);
    static double easeInBounce(double t);
    static double easeOutBounce(double t);
    static double easeInOutBounce(double t);
    static double easeOutInBounce(double t);
};

} // namespace engine
