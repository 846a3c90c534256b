#include "GamePlay/HUD/Goals/InFlyToGoalGinger.h"

#include <cmath>
#include <numbers>

#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/HUD/Goals/GoalsShared.h"
#include "GamePlay/Items/Ginger.h"
#include "engine/anim/Clock.h"

InFlyToGoalGinger::InFlyToGoalGinger()
{
    for (int i = 0; i < 3; ++i) mMoveBezier.AddPivotPointPos(0, 0);
    Reset();
}

void InFlyToGoalGinger::Reset()
{
    mGinger.reset();
    mTime = 0;
    mTimeToFly = 0;
    mInitialScale = 0;
    mOnComplete = nullptr;
    mWasReseted = true;
}

void InFlyToGoalGinger::StartFly(const std::shared_ptr<Ginger>& ginger, double x, double y, double duration, Callback onComplete)
{
    mGinger = ginger;
    mTimeToFly = duration;
    mOnComplete = std::move(onComplete);
    mTime = 0;
    mInitialScale = ginger->ScaleX();
    mMoveBezier.ResetPivotPoint(0, ginger->X(), ginger->Y());
    mMoveBezier.ResetPivotPoint(1, ginger->X() + 20, ginger->Y() + 90);
    mMoveBezier.ResetPivotPoint(2, x, y);
    mWasReseted = false;
    if (const auto clock = GoalsShared::Clock()) clock->add(shared_from_this());
}

double InFlyToGoalGinger::Eased(double r) { return r < 0.5 ? 4 * r * r * r : 1 + 4 * (r - 1) * (r - 1) * (r - 1); }

double InFlyToGoalGinger::ScaleAt(double p, double s0)
{
    if (p <= SCALE_UP_TIME) return 3 * (s0 + std::sin(p / SCALE_UP_TIME * std::numbers::pi / 2) * (1 - s0));
    if (p < SCALE_DOWN_TIME) return 3;
    const double q = (p - SCALE_DOWN_TIME) / (1 - SCALE_DOWN_TIME);
    return 3 * (1 - q * q * q);
}

void InFlyToGoalGinger::advanceTime(double seconds)
{
    if (mWasReseted) UtilFunctions::FatalError("InFlyToGoalGinger::advanceTime - is called but not initialized");
    mTime += seconds;
    const double p = Eased(mTimeToFly > 0 ? mTime / mTimeToFly : 1);
    mMoveBezier.Pos(p, mHelperPoint);
    mGinger->X(mHelperPoint.x);
    mGinger->Y(mHelperPoint.y);
    const double scale = ScaleAt(p, mInitialScale);
    mGinger->ScaleX(scale);
    mGinger->ScaleY(scale);
    if (p < 1) return;
    if (const auto clock = GoalsShared::Clock()) clock->remove(this);
    auto done = std::move(mOnComplete);
    mOnComplete = nullptr;
    if (done) done(shared_from_this());
}

void InFlyToGoalGinger::Delete()
{
    if (const auto clock = GoalsShared::Clock()) clock->remove(this);
    mGinger.reset();
    mOnComplete = nullptr;
    mMoveBezier.Delete();
}
