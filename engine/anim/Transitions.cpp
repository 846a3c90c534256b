/*
 * Finds easing curves by name and computes the standard ones. Look-up, listing and registration
 * share one table, which is filled with the standard curves on first use, and a curve registered
 * later is found the same way. The curves keep no state: each result depends on the time ratio
 * alone. The in-out and out-in forms are put together from an in curve and an out curve, so a
 * change to either shows in the mixed forms too.
 */
#include "engine/anim/Transitions.h"

#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>

namespace engine {

namespace {

// Sets how far the back curves overshoot: easeInBack dips to about -0.1 near t = 0.42, and
// easeOutBack peaks at about 1.1.
constexpr double BACK_OVERSHOOT = 1.70158;
constexpr double ELASTIC_PERIOD = 0.3;

// First half runs the first curve, second half the second, each squeezed into its half.
double combined(double (*first)(double), double (*second)(double), double t)
{
    // easeInOut at t = 0.25 gives 0.5 * easeIn(0.5) = 0.0625. The halves meet at 0.5 because the
    // first curve ends at 1 and the second starts at 0; a curve without those ends would jump
    // here.
    if (t < 0.5)
        return 0.5 * first(t * 2.0);
    return 0.5 * second((t - 0.5) * 2.0) + 0.5;
}

// A function-local static is built on the first call, so the table is ready even for code that
// registers curves during static initialization.
std::map<std::string, Transitions::Curve>& registry()
{
    static std::map<std::string, Transitions::Curve> table = [] {
        std::map<std::string, Transitions::Curve> t;
        t[Transitions::LINEAR] = &Transitions::linear;
        t[Transitions::EASE_IN] = &Transitions::easeIn;
        t[Transitions::EASE_OUT] = &Transitions::easeOut;
        t[Transitions::EASE_IN_OUT] = &Transitions::easeInOut;
        t[Transitions::EASE_OUT_IN] = &Transitions::easeOutIn;
        // The plain ease curves are cubic; the explicit names say so for readers.
        t[Transitions::EASE_IN_CUBIC] = &Transitions::easeIn;
        t[Transitions::EASE_OUT_CUBIC] = &Transitions::easeOut;
        t[Transitions::EASE_IN_OUT_CUBIC] = &Transitions::easeInOut;
        t[Transitions::EASE_OUT_IN_CUBIC] = &Transitions::easeOutIn;
        t[Transitions::EASE_IN_BACK] = &Transitions::easeInBack;
        t[Transitions::EASE_OUT_BACK] = &Transitions::easeOutBack;
        t[Transitions::EASE_IN_OUT_BACK] = &Transitions::easeInOutBack;
        t[Transitions::EASE_OUT_IN_BACK] = &Transitions::easeOutInBack;
        t[Transitions::EASE_IN_ELASTIC] = &Transitions::easeInElastic;
        t[Transitions::EASE_OUT_ELASTIC] = &Transitions::easeOutElastic;
        t[Transitions::EASE_IN_OUT_ELASTIC] = &Transitions::easeInOutElastic;
        t[Transitions::EASE_OUT_IN_ELASTIC] = &Transitions::easeOutInElastic;
        t[Transitions::EASE_IN_BOUNCE] = &Transitions::easeInBounce;
        t[Transitions::EASE_OUT_BOUNCE] = &Transitions::easeOutBounce;
        t[Transitions::EASE_IN_OUT_BOUNCE] = &Transitions::easeInOutBounce;
        t[Transitions::EASE_OUT_IN_BOUNCE] = &Transitions::easeOutInBounce;
        return t;
    }();
    return table;
}

} // namespace

// The reference points into the map and stays valid when other curves are added, since map nodes
// do not move. Registering the same name again changes the function behind it.
const Transitions::Curve& Transitions::get(const std::string& name)
{
    auto& table = registry();
    auto it = table.find(name);
    if (it == table.end())
        throw std::invalid_argument("Transitions: unknown easing curve \"" + name + "\"");
    return it->second;
}

bool Transitions::contains(const std::string& name)
{
    return registry().count(name) != 0;
}

void Transitions::registerCurve(const std::string& name, Curve curve)
{
    // An empty std::function would otherwise fail only later, when the curve is called.
    if (!curve)
        throw std::invalid_argument("Transitions: empty curve for \"" + name + "\"");
    registry()[name] = std::move(curve);
}

std::vector<std::string> Transitions::names()
{
    std::vector<std::string> result;
    for (const auto& entry : registry())
        result.push_back(entry.first);
    return result;
}

double Transitions::linear(double t) { return t; }

double Transitions::easeIn(double t) { return t * t * t; }

// easeIn turned around, 1 - easeIn(1 - t): at t = 0.5 it gives 0.875 where easeIn gives 0.125.
double Transitions::easeOut(double t)
{
    const double inv = t - 1.0;
    return inv * inv * inv + 1.0;
}

double Transitions::easeInOut(double t) { return combined(&easeIn, &easeOut, t); }
double Transitions::easeOutIn(double t) { return combined(&easeOut, &easeIn, t); }

double Transitions::easeInBack(double t)
{
    return t * t * ((BACK_OVERSHOOT + 1.0) * t - BACK_OVERSHOOT);
}

double Transitions::easeOutBack(double t)
{
    const double inv = t - 1.0;
    return inv * inv * ((BACK_OVERSHOOT + 1.0) * inv + BACK_OVERSHOOT) + 1.0;
}

double Transitions::easeInOutBack(double t) { return combined(&easeInBack, &easeOutBack, t); }
// Each half is scaled by 0.5, and so is its overshoot: the first rises to about 0.55, the second
// dips to about 0.45.
double Transitions::easeOutInBack(double t) { return combined(&easeOutBack, &easeInBack, t); }

double Transitions::easeInElastic(double t)
{
    // The ends are returned as they are because the formula misses 0 slightly: at t = 0 it gives
    // about -0.0005.
    if (t <= 0.0 || t >= 1.0)
        return t;
    // A quarter period of shift puts the sine at -1 when t reaches 1, so the curve arrives at 1.
    const double s = ELASTIC_PERIOD / 4.0;
    const double inv = t - 1.0;
    return -std::pow(2.0, 10.0 * inv) * std::sin((inv - s) * (2.0 * std::numbers::pi) / ELASTIC_PERIOD);
}

double Transitions::easeOutElastic(double t)
{
    if (t <= 0.0 || t >= 1.0)
        return t;
    const double s = ELASTIC_PERIOD / 4.0;
    // The swing fades as t grows: at t = 0.15 the result is about 1.35, well past the target.
    return std::pow(2.0, -10.0 * t) * std::sin((t - s) * (2.0 * std::numbers::pi) / ELASTIC_PERIOD) + 1.0;
}

double Transitions::easeInOutElastic(double t) { return combined(&easeInElastic, &easeOutElastic, t); }
double Transitions::easeOutInElastic(double t) { return combined(&easeOutElastic, &easeInElastic, t); }

double Transitions::easeInBounce(double t) { return 1.0 - easeOutBounce(1.0 - t); }

double Transitions::easeOutBounce(double t)
{
    // s is p squared, so the first parabola reaches 1 exactly at t = 1 / p. The later arcs also
    // touch 1 where they meet; their low points are 0.75, 0.9375 and 0.984375.
    constexpr double s = 7.5625;
    constexpr double p = 2.75;
    if (t < 1.0 / p)
        return s * t * t;
    if (t < 2.0 / p) {
        // Centres t on the low point of this arc: t = 0.5 becomes about -0.045, and the result is
        // about 0.766.
        t -= 1.5 / p;
        return s * t * t + 0.75;
    }
    if (t < 2.5 / p) {
        t -= 2.25 / p;
        return s * t * t + 0.9375;
    }
    t -= 2.625 / p;
    return s * t * t + 0.984375;
}

double Transitions::easeInOutBounce(double t) { return combined(&easeInBounce, &easeOutBounce, t); }
double Transitions::easeOutInBounce(double t) { return combined(&easeOutBounce, &easeInBounce, t); }

} // namespace engine
