/*
 * Lays particle images out on a circle around one sprite and moves them outwards as a single
 * animation track supplies frames. Start draws each particle's random angle, radius and scale
 * once, and OnFrame combines those stored values with the frame, so a particle keeps its direction
 * for the whole run. A null frame ends the run, after which the same object can be started again.
 */
#include "GamePlay/LevelField/Matching/InMatchItemExplosion/InMatchItemExplosion.h"

#include <cmath>

#include "Common/AnimationUtils/AnimationFrameData.h"
#include "Common/Utils/RandomSource.h"
#include "Common/Utils/UtilFunctions.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

InMatchItemExplosion::InMatchItemExplosion(const Settings& settings, const std::shared_ptr<engine::Texture>& particle)
    : mSettings(settings), mSprite(std::make_shared<engine::DisplayObjectContainer>())
{
    mSprite->setTouchable(false);
    const auto count = static_cast<size_t>(settings.particlesCount);
    mRadiusRandomMultiplier.assign(count, 1);
    mAngleRandomValue.assign(count, 0);
    mScaleRandomMultiplier.assign(count, 0);
    // The images are made once and reused by later runs; the centred pivot makes them scale about
    // their own middle.
    for (size_t i = 0; i < count; ++i) {
        auto image = engine::Image::create(particle);
        image->setPivotX(image->width() / 2);
        image->setPivotY(image->height() / 2);
        mSprite->addChild(image);
        mParticleImages.push_back(std::move(image));
    }
    mAnimation.InitFromGlobalPool(settings.track);
}

void InMatchItemExplosion::Start(const std::shared_ptr<engine::DisplayObjectContainer>& layer, double x, double y, double minRadius,
                                 double maxRadius, double scaleBase, double delay, Callback onComplete)
{
    if (mIsActive) UtilFunctions::FatalError("InMatchItemExplosion::Start - called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    mMinRadius = minRadius;
    mMaxRadius = maxRadius;
    layer->addChild(mSprite);
    mSprite->setX(static_cast<float>(x));
    mSprite->setY(static_cast<float>(y));
    const int count = mSettings.particlesCount;
    for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
        // The order of the draws is part of the look: angle, radius, scale, its choice.
        mAngleRandomValue[i] = 2 * M_PI * static_cast<double>(i) / count + RandomSource::Cosmetic() * 0.1;
        // A draw of 0.5 gives exactly 1, and a draw of 0 gives 1.2, which puts that particle 20
        // percent farther out.
        mRadiusRandomMultiplier[i] = 1 + (0.5 - RandomSource::Cosmetic()) * 0.4;
        double extra = mSettings.low + RandomSource::Cosmetic() * mSettings.spread;
        // With the small ring's settings, a first draw of 0.5 gives 0.035; if the next is 0.9,
        // above 0.8, a third draw of 0.5 replaces it with 0.325.
        if (RandomSource::Cosmetic() > mSettings.choice) extra = mSettings.high + RandomSource::Cosmetic() * mSettings.highSpread;
        mScaleRandomMultiplier[i] = scaleBase + extra;
    }
    // Hides the sprite, which may still hold the last run's layout, until the first frame sets the
    // scale to 1.
    mSprite->setScale(0);
    const double duration = mAnimation.GetSingleAnimationData()->DefaultDuration();
    mAnimation.Start(delay, duration, [this](SingleAnimation&, const AnimationFrameData* frame) { OnFrame(frame); });
}

void InMatchItemExplosion::OnFrame(const AnimationFrameData* frame)
{
    if (!frame) {
        mSprite->removeFromParent();
        mIsActive = false;
        // The callback is moved out with the ring already marked idle, so a callback that starts
        // the ring again does not get its new callback wiped.
        auto onComplete = std::move(mOnComplete);
        mOnComplete = nullptr;
        if (onComplete) onComplete(*this);
        return;
    }
    mSprite->setScale(1);
    // frame->x is a percentage of the way out: radii 10 and 50 with x at 25 give 20.
    const double radius = mMinRadius + (mMaxRadius - mMinRadius) * (frame->x / 100);
    for (size_t i = 0; i < mParticleImages.size(); ++i) {
        auto& image = *mParticleImages[i];
        if (mSettings.fades) image.setAlpha(static_cast<float>(1 - frame->time));
        image.setScaleX(static_cast<float>(frame->scaleX * mScaleRandomMultiplier[i]));
        image.setScaleY(static_cast<float>(frame->scaleY * mScaleRandomMultiplier[i]));
        const double r = radius * mRadiusRandomMultiplier[i];
        image.setX(static_cast<float>(std::cos(mAngleRandomValue[i]) * r));
        image.setY(static_cast<float>(std::sin(mAngleRandomValue[i]) * r));
    }
}

void InMatchItemExplosion::advanceTime(double seconds)
{
    if (mIsActive) mAnimation.advanceTime(seconds);
}

void InMatchItemExplosion::Delete()
{
    mAnimation.Stop();
    mSprite->removeFromParent();
    mIsActive = false;
    mOnComplete = nullptr;
}
