/*
 * Draws a star as two pictures stacked in an inner container, the full one above the empty one, so
 * that switching the star on or off only shows or hides the top picture. Mirroring is kept in the
 * sign of the inner horizontal scale.
 */
#include "Common/PopupLibrary/LevelPopups/Star.h"

#include "Common/PopupLibrary/PopupRoutines.h"
#include "engine/display/Image.h"

#include <cmath>
#include <numbers>

Star::Star()
    : mInner(std::make_shared<engine::DisplayObjectContainer>()),
      mDisabled(PopupRoutines::NewImage("wooden_star_disabled", true)),
      mActive(PopupRoutines::NewImage("wooden_star_active", true))
{
}

void Star::Build()
{
    mInner->addChild(mDisabled);
    mInner->addChild(mActive);
    addChild(mInner);
}

void Star::enabled(bool value) { mActive->setVisible(value); }
bool Star::enabled() const { return mActive->visible(); }
void Star::inner_rotation(float radians) { mInner->setRotation(radians); }
void Star::inner_scale(float scale)
{
    // The sign is carried over so that resizing does not undo a flip: a mirrored star at scale 0.5
    // gets -0.5 across and 0.5 down.
    const float sign = mInner->scaleX() < 0 ? -1.0f : 1.0f;
    mInner->setScaleX(sign * scale);
    mInner->setScaleY(scale);
}
void Star::flip() { mInner->setScaleX(-mInner->scaleX()); }

void Star::Reset()
{
    IsAppearing = Exploded = AnimateSparkles = AnimateShaking = AnimateScale = false;
    ShakingTime = ShakingAngle = ShakingIdle = 0;
    setAlpha(1);
    setRotation(0);
}

void Star::StepShake(double dt)
{
    ShakingTime += 4 * dt;
    ShakingAngle = 10 - 10 * ShakingTime;
    // A decaying offset minus a sine swing of twice its size: at ShakingTime 0.5 the angle is 5
    // and the star stands at about -4.4 degrees.
    const double degrees = ShakingAngle - std::sin(15 * ShakingTime) * 2 * ShakingAngle;
    setRotation(static_cast<float>(degrees * std::numbers::pi / 180));
    // The last step overshoots 1, so the rotation is forced to 0 before the scale phase takes
    // over. ShakingTime keeps its value until Reset.
    if (ShakingTime > 1) {
        AnimateShaking = false;
        AnimateScale = true;
        setRotation(0);
    }
}
