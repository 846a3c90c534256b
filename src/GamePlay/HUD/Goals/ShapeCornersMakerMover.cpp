/*
 * Flies the container of a ShapeCornersMaker along a three-point Bezier curve while scaling it,
 * then calls back. Move sets the curve and joins the clock, and advanceTime does the rest; one
 * flight runs at a time.
 */
#include "GamePlay/HUD/Goals/ShapeCornersMakerMover.h"

#include <cmath>
#include <numbers>

#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/HUD/Goals/GoalsShared.h"
#include "GamePlay/HUD/Goals/ShapeCornersMaker.h"
#include "engine/anim/Clock.h"

ShapeCornersMakerMover::ShapeCornersMakerMover()
{
    // The three points are made once; Move only gives them new places.
    for (int i = 0; i < 3; ++i) mMoveBezier.AddPivotPointPos(0, 0);
}

void ShapeCornersMakerMover::Move(const std::shared_ptr<ShapeCornersMaker>& maker, double x, double y, double flyTime, std::function<void()> onComplete)
{
    if (mActive) UtilFunctions::FatalError("ShapeCornersMakerMover::Move - called when is active");
    mActive = true;
    mMaker = maker;
    mOnComplete = std::move(onComplete);
    mFlyTime = flyTime;
    mElapsed = 0;
    mLastFrame = false;
    const auto& sprite = *maker->GetSprite();
    mMoveBezier.ResetPivotPoint(0, sprite.x(), sprite.y());
    // The middle point lies to the right of the start and below it, which makes the path dip
    // before it heads for the target.
    mMoveBezier.ResetPivotPoint(1, sprite.x() + 20, sprite.y() + 90);
    mMoveBezier.ResetPivotPoint(2, x, y);
    if (const auto clock = GoalsShared::Clock()) clock->add(shared_from_this());
}

double ShapeCornersMakerMover::ScaleAt(double elapsed)
{
    // Two effects are added: a steady shrink to MIN_SCALE and a sine bump that is gone after
    // SCALE_UP_TIME. At 0.225 s the base is about 0.49 and the bump at its peak of 0.35, so the
    // scale is about 0.84.
    const double base = elapsed < SCALE_DOWN_TIME ? 1 - elapsed / SCALE_DOWN_TIME * (1 - MIN_SCALE) : MIN_SCALE;
    const double swell = elapsed < SCALE_UP_TIME ? std::sin(elapsed / SCALE_UP_TIME * std::numbers::pi) * 0.35 : 0;
    return base + swell;
}

void ShapeCornersMakerMover::advanceTime(double seconds)
{
    if (!mActive) return;
    // Arrival was drawn on the tick before; finishing one tick later lets the end position show
    // before the callback runs.
    if (mLastFrame) {
        if (const auto clock = GoalsShared::Clock()) clock->remove(this);
        mActive = false;
        mMaker.reset();
        auto done = std::move(mOnComplete);
        mOnComplete = nullptr;
        if (done) done();
        return;
    }
    mElapsed += seconds;
    double t = mFlyTime > 0 ? mElapsed / mFlyTime : 1;
    if (t > 1) {
        mLastFrame = true;
        t = 1;
    }
    mMoveBezier.Pos(t, mHelperPoint);
    auto& sprite = *mMaker->GetSprite();
    sprite.setX(mHelperPoint.x);
    sprite.setY(mHelperPoint.y);
    sprite.setScale(static_cast<float>(ScaleAt(mElapsed)));
}

void ShapeCornersMakerMover::Delete()
{
    if (const auto clock = GoalsShared::Clock()) clock->remove(this);
    mMoveBezier.Delete();
    mMaker.reset();
    mOnComplete = nullptr;
    mActive = false;
}
