/*
 * Throws a score picture along a ballistic arc while it fades out. Shot records the start point,
 * draws a random velocity and joins the bonus clock; the frame step then drives advanceTime until
 * alpha runs out, which ends the flight and calls back. Between flights Reuse swaps the texture.
 */
#include "GamePlay/LevelField/BerryCatching/ThrownScoreImage.h"

#include "Common/Utils/FrameStep.h"
#include "Common/Utils/ImageRoutines.h"
#include "Common/Utils/RandomSource.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/LevelField/BerryCatching/BonusModeContext.h"
#include "GamePlay/LevelField/BerryCatching/BonusResources.h"
#include "engine/display/Image.h"

#include <cmath>
#include <numbers>

namespace {
// The bonus flights count six time units a second under a pull of 9.8.
constexpr double TIME_SCALE = 6;
constexpr double GRAVITY = 9.8;
} // namespace

ThrownScoreImage::ThrownScoreImage(const std::shared_ptr<engine::Texture>& texture)
    : mImage(ImageRoutines::NewDefaultImage(texture))
    , mStep(std::make_shared<FrameStep>([this](double seconds) { advanceTime(seconds); }))
{
}

std::shared_ptr<engine::DisplayObject> ThrownScoreImage::SpriteChildObject() const
{
    return mImage;
}

// The picture is left without a parent, and the caller has to add it to a layer again. Alpha must
// return to 1 because the last flight ended by using it up, and a new one would end on its first
// step.
void ThrownScoreImage::Reuse(const std::shared_ptr<engine::Texture>& texture)
{
    if (mIsActive)
        UtilFunctions::FatalError("ScoreText::Reuse - called when is active");
    mImage->removeFromParent();
    BonusResources::Retexture(*mImage, texture);
    mImage->setAlpha(1);
}

void ThrownScoreImage::Shot(double x, double y, std::function<void()> onComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError("ScoreText::Shot - called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    mStartX = x;
    mStartY = y;
    mImage->setX(static_cast<float>(x));
    mImage->setY(static_cast<float>(y));
    const double speed = 10 + RandomSource::Cosmetic() * 5;
    // The angle is spread around 90 degrees, straight up. If both draws give 0.5, speed is 12.5
    // and the angle 90, for a horizontal speed of about 0 and a vertical one of 25.
    const double angle = (90 + (0.5 - RandomSource::Cosmetic()) * 100) * std::numbers::pi / 180;
    mSpeedX = speed * std::cos(angle);
    mSpeedY = 2 * speed * std::sin(angle);
    mTime = 0;
    BonusModeContext::JoinClock(mStep);
}

void ThrownScoreImage::advanceTime(double seconds)
{
    if (!mIsActive)
        return;
    mTime += TIME_SCALE * seconds;
    mImage->setX(static_cast<float>(mStartX + mSpeedX * mTime));
    // The rise is subtracted because y grows downwards. With mSpeedY 25, half a second makes mTime
    // 3 and the rise 75 - 44.1 = 30.9.
    mImage->setY(static_cast<float>(mStartY - (mSpeedY * mTime - 0.5 * GRAVITY * mTime * mTime)));
    // The fade uses real seconds, not the scaled flight time.
    mImage->setAlpha(static_cast<float>(mImage->alpha() - seconds / 2));
    if (mImage->alpha() > 0)
        return;
    mIsActive = false;
    BonusModeContext::LeaveClock(mStep);
    // Moved out first, since the callback may call Shot again and store a new one.
    auto callback = std::move(mOnComplete);
    mOnComplete = nullptr;
    if (callback)
        callback();
}

void ThrownScoreImage::Delete()
{
    // The step's lambda holds a plain this, so the step is stopped before the image is disposed.
    if (mStep) {
        mStep->Stop();
        BonusModeContext::LeaveClock(mStep);
    }
    mOnComplete = nullptr;
    mIsActive = false;
    mImage->removeFromParent();
    mImage->dispose();
}
