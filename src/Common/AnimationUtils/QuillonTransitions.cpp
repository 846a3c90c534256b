#include "Common/AnimationUtils/QuillonTransitions.h"

#include <cmath>

#include "engine/anim/Transitions.h"

namespace {

double EaseOutFive(double t)
{
    const double u = t - 1;
    return u * u * u * u * u + 1;
}

double EaseInTwo(double t)
{
    return t * t;
}

} // namespace

void QuillonTransitions::RegisterAll()
{
    engine::Transitions::registerCurve(CIRCLE_OUT, &QuillonTransitions::CircleOut);
    engine::Transitions::registerCurve(EASE_OUT_FIVE, &EaseOutFive);
    engine::Transitions::registerCurve(EASE_IN_TWO, &EaseInTwo);
}

double QuillonTransitions::CircleOut(double t)
{
    return std::sqrt(t * (2 - t));
}
