/*
 * Moves an item evenly along its flight curve and scales it by the seconds since its start.
 */
#include "GamePlay/HUD/Goals/InFlyToGoalItem.h"

#include <cmath>
#include <numbers>

#include "GamePlay/Items/VisibleItem.h"

void InFlyToGoalItem::StartFly(const std::shared_ptr<VisibleItem>& item, double x, double y, double duration, Callback onComplete)
{
    Fly(item, x, y, duration, std::move(onComplete));
}

// A shrink to MIN_SCALE and a half sine wave are added: at 0.225 s the base is about 0.871 and the
// bump 0.35, together about 1.22.
double InFlyToGoalItem::ScaleAt(double t)
{
    const double base = t < SCALE_DOWN_TIME ? 1 - (1 - MIN_SCALE) * t / SCALE_DOWN_TIME : MIN_SCALE;
    const double bump = t < SCALE_UP_TIME ? 0.35 * std::sin(std::numbers::pi * t / SCALE_UP_TIME) : 0;
    return base + bump;
}

void InFlyToGoalItem::Place(const engine::Point& at, double)
{
    mPiece->SetPos(at.x, at.y);
    mPiece->SetUniformScale(ScaleAt(mTime));
}
