/*
 * Wraps ShapeToFrontSwitcher as an Animatable with an active flag and callback of its own.
 * TwinkleShape does not join the clock, so whoever holds the object must see that advanceTime gets
 * called.
 */
#include "GamePlay/HUD/Goals/ShapeTwinkler.h"

#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/HUD/Goals/GoalsShared.h"
#include "engine/anim/Clock.h"

void ShapeTwinkler::TwinkleShape(ShapeData& shape, std::function<void()> onComplete)
{
    if (mActive) UtilFunctions::FatalError("ShapeTwinkler::TwinkleShape - called when is active");
    mActive = true;
    mOnComplete = std::move(onComplete);
    mShapeToFrontSwitcher.Start(shape, [this] {
        // The inner switcher has already cleared its own state here, so once this flag is down the
        // callback may start another twinkle.
        mActive = false;
        auto done = std::move(mOnComplete);
        mOnComplete = nullptr;
        if (done) done();
    });
}

void ShapeTwinkler::advanceTime(double seconds)
{
    if (mActive) mShapeToFrontSwitcher.advanceTime(seconds);
}

void ShapeTwinkler::Delete()
{
    if (const auto clock = GoalsShared::Clock()) clock->remove(this);
    mShapeToFrontSwitcher.Delete();
    mOnComplete = nullptr;
    mActive = false;
}
