/*
 * Moves one star outwards along a ray, then shrinks it in place. Start fixes both end points, the
 * delay and the spin, and advanceTime works out position and scale from the time elapsed. The
 * particle has no frame step of its own: StarsExplosion passes the seconds on to it. Completion is
 * reported once, after the shrink.
 */
#include "GamePlay/LevelField/BerryCatching/ZestrelModeLogo/Particle.h"

#include "GamePlay/GamePlay.h"
#include "Common/Utils/FrameStep.h"
#include "Common/Utils/ImageRoutines.h"
#include "Common/Utils/RandomSource.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/LevelField/BerryCatching/BonusModeContext.h"
#include "engine/display/Image.h"

#include <algorithm>
#include <cmath>

namespace {
// Seconds of flight, followed by seconds of shrinking: a star lasts about 0.7 s once its delay is
// over.
constexpr double FLIGHT = 0.5;
constexpr double SHRINK = 0.2;
} // namespace

Particle::Particle()
{
    const auto textures = BonusModeContext::FXTextures();
    mImage = ImageRoutines::NewDefaultImage(textures ? textures->GetStar01_Glow_Texture() : nullptr);
}

std::shared_ptr<engine::DisplayObject> Particle::SpriteChildObject() const
{
    return mImage;
}

// Both ends lie on the same ray from the container's origin. Radius 30 with spread 1.2 flies from
// 30 out to (30 + 60) * 1.2 = 108.
void Particle::Start(double radius, double angle, double spread, double delay, std::function<void()> onComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError("Particle::Start - called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    // The star's kind is drawn here rather than when the level is built, so that building
    // a level leaves the shared random sequence of its play alone.
    if (const auto textures = BonusModeContext::FXTextures(); textures && RandomSource::Cosmetic() <= 0.5)
        mImage->setTexture(textures->GetStar02_Glow_Texture());
    mElapsed = 0;
    mDelay = delay;
    mStartX = std::cos(angle) * radius;
    mStartY = std::sin(angle) * radius;
    mEndX = std::cos(angle) * (radius + 60) * spread;
    mEndY = std::sin(angle) * (radius + 60) * spread;
    mImage->setX(static_cast<float>(mStartX));
    mImage->setY(static_cast<float>(mStartY));
    mImage->setScale(0);
    // Hidden until the delay has passed, so waiting stars do not show at their start points.
    mImage->setVisible(false);
    mRotationForce = (0.5 - RandomSource::Cosmetic()) * 0.2;
}

void Particle::advanceTime(double seconds)
{
    if (!mIsActive)
        return;
    // The step that uses up the delay counts in full as flight time: a delay of 0.01 and a step of
    // 0.016 give mElapsed 0.016.
    mDelay -= seconds;
    if (mDelay > 0)
        return;
    mImage->setVisible(true);
    mElapsed += seconds;
    // Capped at 1 to hold the star at its end point while it shrinks.
    const double t = std::min(1.0, mElapsed / FLIGHT);
    mImage->setX(static_cast<float>(mStartX + (mEndX - mStartX) * t));
    mImage->setY(static_cast<float>(mStartY + (mEndY - mStartY) * t));
    mImage->setRotation(static_cast<float>(mImage->rotation() + mRotationForce));
    const double initial = ZestrelGame::IsMobile() ? INITIAL_MOB_SCALE : INITIAL_WEB_SCALE;
    if (mElapsed <= FLIGHT) {
        mImage->setScale(static_cast<float>(initial));
        return;
    }
    // At mElapsed 0.6 half the shrink is over, and the web scale is 0.5 * 1.1 = 0.55.
    mImage->setScale(static_cast<float>((1 - (mElapsed - FLIGHT) / SHRINK) * initial));
    if (mElapsed > FLIGHT + SHRINK) {
        // Cleared before the callback, which lets the owner start this star again from inside it.
        mIsActive = false;
        GamePlay::TakeAndCall(mOnComplete);
    }
}

void Particle::Delete()
{
    // Dropped without being called: a deleted star does not report completion.
    mOnComplete = nullptr;
    mIsActive = false;
    mImage->removeFromParent();
    mImage->dispose();
}
