/*
 * Shows short texts that fly, fade and are used again. Factory takes a spare object from the
 * static pool or builds one, resets its flight state and puts it on the root clock; the caller
 * then adds it to a parent. Each advanceTime call moves and fades the field, and at zero alpha
 * takes it off its parent and the clock and returns it to the pool.
 */
#include "Common/Utils/FloatingText.h"

#include <algorithm>
#include <cmath>

#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/ServiceHooks.h"
#include "Common/Utils/TextFieldRoutines.h"
#include "engine/anim/Clock.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/text/TextField.h"

std::vector<std::shared_ptr<FloatingText>> FloatingText::sPool;

FloatingText::FloatingText(PoolKey)
{
    mTextField = TextFieldRoutines::NewDefaultTextField(64, 30, "", 20, 0xFFFFFF);
    engine::GlowFilter glow;
    glow.color = 0xFFFFCC;
    glow.alpha = 1;
    glow.blurX = glow.blurY = static_cast<float>(2 * CoordinatesNormalization::ScaleFactor());
    glow.strength = 30;
    mTextField->setFilters({glow});
}

std::shared_ptr<FloatingText> FloatingText::Factory(const std::string& text, double x, double y, double dx, double dy,
                                                    unsigned color)
{
    std::shared_ptr<FloatingText> floating;
    if (!sPool.empty()) {
        floating = sPool.back();
        sPool.pop_back();
    } else {
        floating = std::make_shared<FloatingText>(PoolKey{});
    }
    floating->mTextField->setText(text);
    floating->mTextField->setColor(color);
    floating->mX = x;
    floating->mY = y;
    floating->mTextField->setX(static_cast<float>(x));
    floating->mTextField->setY(static_cast<float>(y));
    floating->mTextField->setAlpha(1);
    // Cut toward zero, so 2.7 becomes 2 and -2.7 becomes -2.
    floating->mDx = std::trunc(dx);
    floating->mDy = std::trunc(dy);
    floating->mForceDown = 0;
    floating->mSpeed = 1;
    if (auto clock = ServiceHooks::RootClock()) {
        clock->add(floating);
    }
    return floating;
}

void FloatingText::SetGlobalPosition(double x, double y)
{
    // The field must already have a parent, so AddToParent comes first.
    auto parent = mTextField->parent();
    const engine::Point local = parent->globalToLocal(engine::Point(static_cast<float>(x), static_cast<float>(y)));
    mX = local.x;
    mY = local.y;
    mTextField->setX(local.x);
    mTextField->setY(local.y);
}

void FloatingText::AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent)
{
    parent->addChild(mTextField);
}

void FloatingText::RemoveFromParent()
{
    mTextField->removeFromParent();
}

void FloatingText::advanceTime(double seconds)
{
    // The drift is per frame, the pull grows per second.
    mX += mDx * mSpeed;
    // GRAVITY is negative, so mForceDown falls below zero and subtracting it adds to y: after half
    // a second it is -1.5, which moves the text 1.5 further down per call.
    mY += mDy * mSpeed - mForceDown;
    mForceDown += GRAVITY * seconds;
    mSpeed -= mSpeed * seconds;
    mTextField->setX(static_cast<float>(mX));
    mTextField->setY(static_cast<float>(mY));
    mTextField->setAlpha(std::max(0.0f, mTextField->alpha() - static_cast<float>(seconds)));
    if (mTextField->alpha() <= 0) {
        mTextField->removeFromParent();
        if (auto clock = ServiceHooks::RootClock()) {
            clock->remove(this);
        }
        // An entry pooled twice would be handed to two callers at once, so one already in the pool
        // is not added again.
        for (const auto& pooled : sPool) {
            if (pooled.get() == this) {
                return;
            }
        }
        sPool.push_back(shared_from_this());
    }
}
