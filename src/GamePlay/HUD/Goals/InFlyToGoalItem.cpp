#include "GamePlay/HUD/Goals/InFlyToGoalItem.h"

#include <cmath>
#include <numbers>

#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/HUD/Goals/GoalsShared.h"
#include "GamePlay/Items/VisibleItem.h"
#include "engine/anim/Clock.h"

InFlyToGoalItem::InFlyToGoalItem()
{
    for (int i = 0; i < 3; ++i) mMoveBezier.AddPivotPointPos(0, 0);
    Reset();
}

void InFlyToGoalItem::Reset()
{
    mVisibleItem.reset();
    mOnComplete = nullptr;
    mTime = 0;
    mTimeToFly = 0;
    mWasReseted = true;
}

void InFlyToGoalItem::StartFly(const std::shared_ptr<VisibleItem>& item, double x, double y, double duration, Callback onComplete)
{
    mVisibleItem = item;
    mTimeToFly = duration;
    mTime = 0;
    mOnComplete = std::move(onComplete);
    mMoveBezier.ResetPivotPoint(0, item->X(), item->Y());
    mMoveBezier.ResetPivotPoint(1, item->X() + 20, item->Y() + 90);
    mMoveBezier.ResetPivotPoint(2, x, y);
    mWasReseted = false;
    if (const auto clock = GoalsShared::Clock()) clock->add(shared_from_this());
}

double InFlyToGoalItem::ScaleAt(double t)
{
    const double base = t < SCALE_DOWN_TIME ? 1 - (1 - MIN_SCALE) * t / SCALE_DOWN_TIME : MIN_SCALE;
    const double bump = t < SCALE_UP_TIME ? 0.35 * std::sin(std::numbers::pi * t / SCALE_UP_TIME) : 0;
    return base + bump;
}

void InFlyToGoalItem::advanceTime(double seconds)
{
    if (mWasReseted) UtilFunctions::FatalError("InFlyToGoalItem::advanceTime - is called but not initialized");
    mTime += seconds;
    const double r = mTimeToFly > 0 ? mTime / mTimeToFly : 1;
    mMoveBezier.Pos(r, mHelperPoint);
    mVisibleItem->SetPos(mHelperPoint.x, mHelperPoint.y);
    mVisibleItem->SetUniformScale(ScaleAt(mTime));
    if (r < 1) return;
    if (const auto clock = GoalsShared::Clock()) clock->remove(this);
    auto done = std::move(mOnComplete);
    mOnComplete = nullptr;
    if (done) done(shared_from_this());
}

void InFlyToGoalItem::Delete()
{
    if (const auto clock = GoalsShared::Clock()) clock->remove(this);
    mMoveBezier.Delete();
    mVisibleItem.reset();
    mOnComplete = nullptr;
}
