/*
 * Moves and scales a ginger along its flight: progress is eased first, and the scale is then
 * worked out from that eased progress, not from the time.
 */
#include "GamePlay/HUD/Goals/InFlyToGoalGinger.h"

#include <cmath>
#include <numbers>

#include "GamePlay/Items/Ginger.h"

void InFlyToGoalGinger::StartFly(const std::shared_ptr<Ginger>& ginger, double x, double y, double duration, Callback onComplete)
{
    // The scale at the start is kept because Place overwrites the ginger's own from the first step
    // on.
    mInitialScale = ginger->ScaleX();
    Fly(ginger, x, y, duration, std::move(onComplete));
}

// Slow at both ends: a quarter of the time gives 0.0625 of the way, three quarters 0.9375.
double InFlyToGoalGinger::Eased(double r) { return r < 0.5 ? 4 * r * r * r : 1 + 4 * (r - 1) * (r - 1) * (r - 1); }

double InFlyToGoalGinger::ScaleAt(double p, double s0)
{
    if (p <= SCALE_UP_TIME) return 3 * (s0 + std::sin(p / SCALE_UP_TIME * std::numbers::pi / 2) * (1 - s0));
    if (p < SCALE_DOWN_TIME) return 3;
    const double q = (p - SCALE_DOWN_TIME) / (1 - SCALE_DOWN_TIME);
    return 3 * (1 - q * q * q);
}

void InFlyToGoalGinger::Place(const engine::Point& at, double progress)
{
    mPiece->X(at.x);
    mPiece->Y(at.y);
    const double scale = ScaleAt(progress, mInitialScale);
    mPiece->ScaleX(scale);
    mPiece->ScaleY(scale);
}
