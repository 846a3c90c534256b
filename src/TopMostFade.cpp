/*
 * Works one black quad with one tween at a time: a new fade replaces the old tween, and IsFading
 * reads the state of the last one.
 */
#include "TopMostFade.h"

#include "engine/anim/Clock.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"

TopMostFade::TopMostFade(std::shared_ptr<engine::Clock> rootClock)
    : mRootClock(std::move(rootClock))
    , mQuad(engine::Quad::create(1000, 1000, 0x000000))
{
    // Touches pass through to whatever lies beneath the cover.
    mQuad->setTouchable(false);
}

void TopMostFade::FadeTo(double target, std::function<void()> onComplete)
{
    // A running fade stops where it is; its completion never runs.
    mRootClock->removeTweens(mQuad);
    mTween.reset();
    mQuad->setVisible(true);
    // Starts from the opposite end, not from the current alpha: target 1 runs from 0 to 1.
    mQuad->setAlpha(static_cast<float>(1 - target));
    mTween = mRootClock->tween(mQuad, FADE_TIME);
    mTween->fadeTo(target);
    std::weak_ptr<engine::Quad> quad = mQuad;
    mTween->setOnComplete([quad, onComplete = std::move(onComplete)]() {
        // Hidden before onComplete runs, so a callback that starts the next fade can show the quad
        // again.
        if (auto shown = quad.lock())
            shown->setVisible(false);
        if (onComplete)
            onComplete();
    });
}

bool TopMostFade::IsFading() const
{
    return mTween && !mTween->completed() && mRootClock->contains(mTween);
}

void TopMostFade::AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent)
{
    parent->addChild(mQuad);
}

void TopMostFade::AddToParentAt(const std::shared_ptr<engine::DisplayObjectContainer>& parent, int index)
{
    parent->addChildAt(mQuad, index);
}

void TopMostFade::RemoveFromParent()
{
    mQuad->removeFromParent();
}

std::shared_ptr<engine::DisplayObjectContainer> TopMostFade::GetParent() const
{
    return mQuad->parent();
}
