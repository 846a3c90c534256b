/*
 * Plays a burst made of images that are built once and reused for every run. Start resets them,
 * joins the gameplay clock and plays the sound; the clock then drives advanceTime, which works out
 * most poses from the time elapsed since Start. Once the duration has passed, CallOnComplete hides
 * the sprite, leaves the clock and reports back. The object must be owned by a shared_ptr, because
 * Start hands shared_from_this to the clock.
 */
#include "GamePlay/HUD/StarReachedFX/StarReachedFX.h"

#include "Common/Resources/GamePlayResourceGetters/GamePlayFX_ResourceGetters.h"
#include "Common/Resources/GamePlayResources.h"
#include "Common/Resources/Resources.h"
#include "Common/Resources/SoundsManager.h"
#include "Common/Resources/SoundsResources.h"
#include "Common/Utils/ImageRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/anim/Transitions.h"
#include "engine/display/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double DEG = std::numbers::pi / 180.0;

// Five stars 72 degrees apart make a full circle.
double StarAngle(int i) { return i * 72.0 * DEG; }
// Fans the dust over the upper side, from 135 degrees for piece 0 through 90 for piece 2 to 45 for
// piece 4.
double DustAngle(int i) { return (135.0 - i * 22.5) * DEG; }

} // namespace

StarReachedFX::StarReachedFX()
    : mRaysLayer(std::make_shared<engine::DisplayObjectContainer>())
{
    const auto& fx = *ZestrelGame::GamePlayResourcesInstance()->GamePlayFX_ResourceGettersInstance();
    mSprite->setTouchable(false);
    mSprite->setVisible(false);
    mRaysLayer->setTouchable(false);
    mSprite->addChild(mRaysLayer);
    for (int k = 0; k < RAYS; ++k) {
        auto ray = ImageRoutines::NewDefaultImage(fx.GetSunRaySmall_Texture(), false);
        // The pivot at the middle of the lower edge makes the rays turn about their base, so the
        // eight of them at 45 degree steps form a sun around the layer's origin.
        ray->setPivotX(ray->width() / 2);
        ray->setPivotY(ray->height());
        ray->setRotation(static_cast<float>(k * 45.0 * DEG));
        mRaysLayer->addChild(ray);
    }
    mDisc = ImageRoutines::NewDefaultImage(fx.GetWhiteDisc_Texture());
    mSprite->addChild(mDisc);
    mCircle = ImageRoutines::NewDefaultImage(fx.GetWhiteCircle_Texture());
    mSprite->addChild(mCircle);
    for (auto& star : mStars) {
        star = ImageRoutines::NewDefaultImage(fx.GetYellowStar_Texture());
        mSprite->addChild(star);
    }
    for (int i = 0; i < DUSTS; ++i) {
        auto& dust = mDusts[static_cast<std::size_t>(i)];
        dust = ImageRoutines::NewDefaultImage(i % 2 == 0 ? fx.GetOrangeDust_Texture() : fx.GetGreenDust_Texture(), false);
        dust->setPivotX(dust->width() / 2);
        dust->setPivotY(0);
        // Leans the piece along its direction: piece 0 at 135 degrees is turned by -45, piece 2 at
        // 90 stands upright.
        dust->setRotation(static_cast<float>(90.0 * DEG - DustAngle(i)));
        // The start points lie on a flattened ellipse, 2.1 times as wide as high. Piece 0 starts
        // at about (-8.9, -4.2); the sine is negated because y grows downwards.
        mDustX0[static_cast<std::size_t>(i)] = std::cos(DustAngle(i)) * DUST_INITIAL_RADIUS * 2.1;
        mDustY0[static_cast<std::size_t>(i)] = -std::sin(DustAngle(i)) * DUST_INITIAL_RADIUS;
        mSprite->addChild(dust);
    }
    Reset();
}

double StarReachedFX::X() const { return mSprite->x(); }
void StarReachedFX::X(double value) { mSprite->setX(static_cast<float>(value)); }
double StarReachedFX::Y() const { return mSprite->y(); }
void StarReachedFX::Y(double value) { mSprite->setY(static_cast<float>(value)); }
void StarReachedFX::Rotate(double degrees) { mSprite->setRotation(static_cast<float>(degrees * DEG)); }

void StarReachedFX::Start(std::function<void()> onComplete)
{
    // A run has to end, or be ended by Delete, before the next one starts.
    if (mIsActive)
        UtilFunctions::FatalError("StarReachedFX::Start - call when is active");
    // After Delete the call is ignored and onComplete is not called.
    if (mDeleted)
        return;
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    mTime = 0;
    mSprite->setVisible(true);
    Reset();
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->add(shared_from_this());
    const auto resources = ZestrelGame::ResourcesInstance();
    const auto sounds = ZestrelGame::SoundsManagerInstance();
    if (resources && sounds && resources->SoundsResourcesInstance())
        sounds->PlayMP3SFX(resources->SoundsResourcesInstance()->GetStarReachedSound());
}

// Brings back the positions, scales and alphas of the first moment. Rotations are left alone, so
// on a replay the rays and stars turn on from where they stopped.
void StarReachedFX::Reset()
{
    for (int i = 0; i < STARS; ++i) {
        auto& star = *mStars[static_cast<std::size_t>(i)];
        star.setX(static_cast<float>(std::cos(StarAngle(i)) * STARS_INITIAL_RADIUS));
        star.setY(static_cast<float>(-std::sin(StarAngle(i)) * STARS_INITIAL_RADIUS));
        star.setAlpha(1);
        star.setScale(1);
    }
    for (int i = 0; i < DUSTS; ++i) {
        auto& dust = *mDusts[static_cast<std::size_t>(i)];
        dust.setX(static_cast<float>(mDustX0[static_cast<std::size_t>(i)]));
        dust.setY(static_cast<float>(mDustY0[static_cast<std::size_t>(i)]));
        dust.setAlpha(1);
        dust.setScale(1);
    }
    mDisc->setAlpha(1);
    mDisc->setScale(static_cast<float>(DISC_INITIAL_SCALE));
    mCircle->setAlpha(1);
    mCircle->setScale(static_cast<float>(CIRCLE_INITIAL_SCALE));
    mRaysLayer->setAlpha(1);
    mRaysLayer->setScale(1);
}

void StarReachedFX::advanceTime(double dt)
{
    using engine::Transitions;
    if (!mIsActive)
        return;
    mTime += dt;
    const double t = mTime;

    // Rotation is added up step by step, 2.5 radians or about 143 degrees a second, unlike the
    // poses computed from t.
    mRaysLayer->setRotation(static_cast<float>(mRaysLayer->rotation() + 2.5 * dt));
    // Fades the rays from 1.6 to 2.1 s, so they vanish just as the run ends. The min here and
    // below holds the progress at 1 when a long step overshoots.
    if (t > 1.6)
        mRaysLayer->setAlpha(static_cast<float>(1 - Transitions::easeIn(std::min((t - 1.6) / 0.5, 1.0))));

    // The radius grows from 10 towards 23. It would get there at 2.3 s, after the end of the run,
    // but the stars have already shrunk to nothing by 1.4 s.
    const double starDistance = STARS_INITIAL_RADIUS + 13 * Transitions::easeOut(std::min(t / 2.3, 1.0));
    for (int i = 0; i < STARS; ++i) {
        auto& star = *mStars[static_cast<std::size_t>(i)];
        star.setX(static_cast<float>(std::cos(StarAngle(i)) * starDistance));
        star.setY(static_cast<float>(-std::sin(StarAngle(i)) * starDistance));
        if (t > 0.6)
            star.setScale(static_cast<float>(1 - Transitions::easeIn(std::min((t - 0.6) / 0.8, 1.0))));
        star.setRotation(static_cast<float>(star.rotation() + 1.3 * dt));
    }

    // Squeezes the dust from 1.1 of its height to 0.3 within 0.7 s.
    const double dustScaleY = 0.3 + 0.8 * (1 - std::min(t / 0.7, 1.0));
    for (int i = 0; i < DUSTS; ++i) {
        auto& dust = *mDusts[static_cast<std::size_t>(i)];
        const double x0 = mDustX0[static_cast<std::size_t>(i)];
        const double y0 = mDustY0[static_cast<std::size_t>(i)];
        dust.setX(static_cast<float>(x0 + x0 * t * 0.2));
        // A throw under gravity: -50t + 73.5t². The dust is highest at about 0.34 s, some 8.5
        // units above its start, and is back at the starting height at about 0.68 s, shortly
        // before the fade at 0.7 s begins.
        dust.setY(static_cast<float>(y0 - 50 * t + 0.5 * 9.8 * t * t * 15));
        dust.setScaleY(static_cast<float>(dustScaleY));
        if (t > 0.7)
            dust.setAlpha(static_cast<float>(1 - Transitions::easeIn(std::min((t - 0.7) / 0.2, 1.0))));
    }

    mDisc->setScale(static_cast<float>(DISC_INITIAL_SCALE * (1 - Transitions::easeIn(std::min(t / 0.4, 1.0)))));
    // The ring widens from 0.8 to 1.3 over 1.6 s, but it has faded out by 1.2 s.
    mCircle->setScale(static_cast<float>(CIRCLE_INITIAL_SCALE + 0.5 * Transitions::easeOut(std::min(t / 1.6, 1.0))));
    if (t > 0.7)
        mCircle->setAlpha(static_cast<float>(1 - Transitions::easeIn(std::min((t - 0.7) / 0.5, 1.0))));

    if (t > DURATION)
        CallOnComplete();
}

void StarReachedFX::CallOnComplete()
{
    mSprite->setVisible(false);
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->remove(this);
    // Cleared before the callback, so that code called from there already finds IsActive false.
    mIsActive = false;
    GamePlay::TakeAndCall(mOnComplete);
}

// Stops a running burst without calling its callback, and mDeleted keeps later Start calls from
// touching the disposed images.
void StarReachedFX::Delete()
{
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->remove(this);
    mIsActive = false;
    mDeleted = true;
    mOnComplete = nullptr;
    mRaysLayer->removeChildren(true);
    DisposeSprite();
}
