/*
 * Plays a repeating burst of effects around a digit display to draw attention to it. advanceTime
 * runs in one of two states: it counts idle seconds until a burst is due, or it adds up the
 * burst's own time and has UpdateParts derive the parts' looks from it. The four parts end at
 * different times, and mPartComplete records which are done; once all flags are set, the idle
 * count starts again from zero. The glow, circle and stars are children of mSprite just for the
 * burst, while the digits come from the caller and are only scaled.
 */
#include "GamePlay/HUD/MovesLeft/MovesLeftCountWarningAnimation.h"

#include "Common/Resources/GamePlayResourceGetters/GamePlayFX_ResourceGetters.h"
#include "Common/Resources/GamePlayResources.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/ImageRoutines.h"
#include "Common/Utils/RasterDigitText.h"
#include "ZestrelGame.h"
#include "engine/anim/Transitions.h"
#include "engine/display/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

MovesLeftCountWarningAnimation::MovesLeftCountWarningAnimation(std::shared_ptr<RasterDigitText> digits)
    : mDigits(std::move(digits))
{
    const auto& fx = *ZestrelGame::GamePlayResourcesInstance()->GamePlayFX_ResourceGettersInstance();
    mSprite->setTouchable(false);
    // Scale and position are read once, here, so the digits must already stand where they belong
    // and at their rest scale.
    mRestScaleX = mDigits->scaleX();
    mRestScaleY = mDigits->scaleY();
    mSprite->setX(mDigits->x());
    mSprite->setY(mDigits->y());
    mCircle = ImageRoutines::NewDefaultImage(fx.GetWhiteCircle_Texture());
    mGlow = ImageRoutines::NewDefaultImage(fx.GetGlowParticle_Texture());
    for (auto& star : mStars)
        star = ImageRoutines::NewDefaultImage(fx.GetStar01_Texture());
}

void MovesLeftCountWarningAnimation::TurnWarningOn()
{
    // The idle count restarts even if the warning was already on, so repeated calls keep pushing
    // the next burst back.
    mIdleTime = 0;
    mWarningOn = true;
}

void MovesLeftCountWarningAnimation::TurnWarningOff()
{
    // A burst under way still plays to its end, because advanceTime looks at this flag only when
    // deciding to start one.
    mWarningOn = false;
}

void MovesLeftCountWarningAnimation::TerminateRasterDigitTextAnimation()
{
    // The flags begin as true, so a call before the first burst, or after the digits have
    // finished, changes nothing.
    if (mPartComplete[DIGITS])
        return;
    mPartComplete[DIGITS] = true;
    mDigits->setScaleX(mRestScaleX);
    mDigits->setScaleY(mRestScaleY);
    if (mBurstRunning && std::all_of(mPartComplete.begin(), mPartComplete.end(), [](bool done) { return done; })) {
        mBurstRunning = false;
        mIdleTime = 0;
    }
}

void MovesLeftCountWarningAnimation::advanceTime(double dt)
{
    if (!mBurstRunning) {
        mIdleTime += dt;
        // The comparison is strict: exactly 1.5 s of idling does not start a burst, the next step
        // does. The starting call returns without moving the parts, so they first show as
        // StartBurst set them.
        if (mIdleTime > IDLE_TIME && mWarningOn)
            StartBurst();
        return;
    }
    mTimeInBurst += dt;
    UpdateParts(dt);
}

void MovesLeftCountWarningAnimation::StartBurst()
{
    mBurstRunning = true;
    mTimeInBurst = 0;
    mPartComplete.fill(false);
    mCircle->setScale(static_cast<float>(CIRCLE_INITIAL_SCALE));
    mCircle->setAlpha(1);
    mSprite->addChild(mCircle);
    for (const auto& star : mStars) {
        star->setAlpha(1);
        star->setScale(static_cast<float>(STARS_PARTICLE_INITIAL_SCALE));
        star->setX(static_cast<float>(STARS_PARTICLE_INITIAL_RADIUS));
        star->setY(static_cast<float>(STARS_PARTICLE_INITIAL_RADIUS));
        mSprite->addChild(star);
    }
    // Added last, the glow lies over the circle and stars. It starts invisible and UpdateParts
    // raises its alpha.
    mGlow->setAlpha(0);
    mGlow->setScale(1.6f);
    mSprite->addChild(mGlow);
}

void MovesLeftCountWarningAnimation::UpdateParts(double dt)
{
    using engine::Transitions;
    const double e = mTimeInBurst;
    if (!mPartComplete[GLOW]) {
        if (e > 0.15) {
            CompletePart(GLOW);
        } else {
            // The alpha climbs to 0.7 at 0.15 s, and then the glow is removed without fading out.
            const double p = std::min(e / 0.15, 1.0);
            mGlow->setAlpha(static_cast<float>(0.7 * std::sin(std::numbers::pi / 2 * Transitions::easeInOut(p))));
        }
    }
    if (!mPartComplete[CIRCLE]) {
        if (e > 0.6) {
            CompletePart(CIRCLE);
        } else {
            // Growth and fade overlap: the scale goes from 0.3 to 1.8 in the first 0.4 s, while
            // the alpha falls between 0.3 s and 0.6 s. The clamp holds the full size during the
            // rest of the fade.
            const double p = std::min(e / 0.4, 1.0);
            mCircle->setScale(static_cast<float>(CIRCLE_INITIAL_SCALE + 1.5 * Transitions::easeOut(p)));
            if (e > 0.3)
                mCircle->setAlpha(static_cast<float>(1 - Transitions::easeOut(std::min((e - 0.3) / 0.3, 1.0))));
        }
    }
    if (!mPartComplete[STARS_PART]) {
        if (e > 0.6) {
            CompletePart(STARS_PART);
        } else {
            const double p = std::min(e / 0.6, 1.0);
            const double distance = 30 * Transitions::easeOut(p);
            for (int i = 0; i < STARS; ++i) {
                auto& star = *mStars[static_cast<std::size_t>(i)];
                // The stars fly out along the diagonals at 45, 135, 225 and 315 degrees. Star 1
                // has 135 degrees, so at the full distance of 30 it stands near (-21.2, 21.2).
                const double angle = (i * 90.0 + 45.0) * std::numbers::pi / 180.0;
                star.setX(static_cast<float>(std::cos(angle) * distance));
                star.setY(static_cast<float>(std::sin(angle) * distance));
                star.setScale(static_cast<float>(1 - Transitions::easeIn(p)));
                // Rotation is built up step by step from dt, unlike the other values, which are
                // computed afresh from the burst's time.
                star.setRotation(static_cast<float>(star.rotation() + dt));
            }
        }
    }
    if (!mPartComplete[DIGITS]) {
        if (e > 0.4) {
            CompletePart(DIGITS);
        } else {
            // The sine runs from 0 up to 1 and back to 0, so the swell is added to the rest scale
            // and vanishes again: a rest scale of 1 peaks at 1.5.
            const double swell = 0.5 * std::sin(std::numbers::pi * Transitions::easeIn(std::min(e / 0.4, 1.0)));
            mDigits->setScaleX(static_cast<float>(mRestScaleX + swell));
            mDigits->setScaleY(static_cast<float>(mRestScaleY + swell));
        }
    }
}

void MovesLeftCountWarningAnimation::CompletePart(Part part)
{
    mPartComplete[part] = true;
    switch (part) {
    case GLOW:
        mGlow->removeFromParent();
        break;
    case CIRCLE:
        mCircle->removeFromParent();
        break;
    case STARS_PART:
        for (const auto& star : mStars)
            star->removeFromParent();
        break;
    default:
        mDigits->setScaleX(mRestScaleX);
        mDigits->setScaleY(mRestScaleY);
        break;
    }
    // One long step can finish everything: with 0.7 s elapsed, all four parts complete in a single
    // UpdateParts call, and the last of them ends the burst here.
    if (std::all_of(mPartComplete.begin(), mPartComplete.end(), [](bool done) { return done; })) {
        mBurstRunning = false;
        mIdleTime = 0;
    }
}

void MovesLeftCountWarningAnimation::OnNormalizeCoords()
{
    CoordinatesNormalization::NormalizeCoords(mSprite);
}

void MovesLeftCountWarningAnimation::Delete()
{
    for (const auto& star : mStars)
        star->dispose();
    mGlow->dispose();
    mCircle->dispose();
    DisposeSprite();
    // With both flags cleared, a later advanceTime neither moves the disposed images nor starts a
    // new burst.
    mBurstRunning = false;
    mWarningOn = false;
}
