/*
 * Moves a sprite away from its place by the summed force and back again in two eased phases.
 * AddForce collects the forces, Start fixes the timing and the place to return to, and advanceTime
 * sets the position from the elapsed time. The end of a run clears the forces, so the next one
 * starts from nothing.
 */
#include "GamePlay/Items/Displacementer.h"

#include <cmath>

#include "Common/AnimationUtils/QuillonTransitions.h"
#include "Common/Utils/UtilFunctions.h"
#include "engine/display/DisplayObjectContainer.h"

Displacementer::Displacementer(std::shared_ptr<engine::DisplayObjectContainer> itemRootSprite)
    : mItemRootSpriteRef(std::move(itemRootSprite))
{
}

// Forces add up, so opposite ones cancel: 3 and -3 leave the piece still on that axis.
void Displacementer::AddForce(double fx, double fy)
{
    mForceX += fx;
    mForceY += fy;
}

void Displacementer::Start(double delay, int preset)
{
    if (!mIsDone)
        UtilFunctions::FatalError("Displacementer::Start - called when is active");
    if (preset == PRESET_BULLET_MATCHES) {
        mExpandTime = BULLET_MATCHES_EXPAND_TIME;
        mCollapseTime = BULLET_MATCHES_COLLAPSE_TIME;
        mEaseOutFunc = engine::Transitions::get(QuillonTransitions::EASE_OUT_FIVE);
        mEaseInFunc = engine::Transitions::get(engine::Transitions::EASE_IN_OUT);
    } else if (preset == PRESET_MATCHES_OF_FIVE) {
        mExpandTime = MATCHES_OF_FIVE_EXPAND_TIME;
        mCollapseTime = MATCHES_OF_FIVE_COLLAPSE_TIME;
        mEaseOutFunc = engine::Transitions::get(QuillonTransitions::CIRCLE_OUT);
        mEaseInFunc = mEaseOutFunc;
    } else {
        UtilFunctions::FatalError("Displacementer::Start - invalid preset");
    }
    if (mItemRootSpriteRef) {
        // Each later position is an offset from this point, so anything else that moves the sprite
        // during a run is overwritten.
        mStartX = mItemRootSpriteRef->x();
        mStartY = mItemRootSpriteRef->y();
    }
    mTime = 0;
    mTimeDelay = delay;
    // With both forces under 0.01 there is nothing to see, and the run counts as complete at once.
    mIsDone = std::abs(mForceX) < 0.01 && std::abs(mForceY) < 0.01;
}

void Displacementer::advanceTime(double seconds)
{
    if (mIsDone || !mItemRootSpriteRef)
        return;
    mTimeDelay -= seconds;
    if (mTimeDelay > 0)
        return;
    // The step that uses up the delay counts in full towards the movement.
    mTime += seconds;
    double k;
    // Puts back the exact start position, so no rounding remains from the curves.
    if (mTime > mExpandTime + mCollapseTime) {
        mItemRootSpriteRef->setX(static_cast<float>(mStartX));
        mItemRootSpriteRef->setY(static_cast<float>(mStartY));
        mForceX = mForceY = mTime = 0;
        mIsDone = true;
        return;
    }
    // With the preset for five, 0.5 s is 0.2 s into a collapse of 0.4 s, so the curve is read at
    // 0.5.
    if (mTime > mExpandTime)
        k = 1 - mEaseInFunc((mTime - mExpandTime) / mCollapseTime);
    else
        k = mEaseOutFunc(mTime / mExpandTime);
    mItemRootSpriteRef->setX(static_cast<float>(mStartX + mForceX * k));
    mItemRootSpriteRef->setY(static_cast<float>(mStartY + mForceY * k));
}

void Displacementer::Delete()
{
    // Only the reference is dropped; the sprite stays where the last step put it.
    mItemRootSpriteRef.reset();
    mIsDone = true;
}
