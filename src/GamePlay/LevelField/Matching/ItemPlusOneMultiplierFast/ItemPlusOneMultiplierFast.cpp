/*
 * Plays one "+1" image whose scale and opacity come from the global track "PlusOneMultiplierFast",
 * and lets a controller launch such effects from a pool. Start puts the image on the layer,
 * advanceTime hands the delay and the track to DelayedTrack, and once that reports the end the
 * image leaves the layer and the completion is passed on.
 */
#include "GamePlay/LevelField/Matching/ItemPlusOneMultiplierFast/ItemPlusOneMultiplierFast.h"

#include "Common/Utils/ImageRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/LevelField/Matching/FXPools/DelayedTrack.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

ItemPlusOneMultiplierFast::ItemPlusOneMultiplierFast(const std::shared_ptr<engine::Texture>& plusOne)
    : mImage(ImageRoutines::NewDefaultImage(plusOne))
{
    mAnimation.InitFromGlobalPool("PlusOneMultiplierFast");
}

void ItemPlusOneMultiplierFast::Start(const std::shared_ptr<engine::DisplayObjectContainer>& layer, double x, double y, double delay,
                                      Callback onComplete)
{
    // A second Start while running would overwrite mOnComplete, and the first caller would not
    // hear of the end.
    if (mIsActive) UtilFunctions::FatalError("ItemPlusOneMultiplierFast::Start - called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    mDelay = delay;
    layer->addChild(mImage);
    mImage->setX(static_cast<float>(x));
    mImage->setY(static_cast<float>(y));
    // The image is on the layer before the delay has passed, so zero scale keeps it unseen until a
    // track frame sets a size.
    mImage->setScale(0);
    const auto& data = mAnimation.GetSingleAnimationData();
    mAnimation.Start(data->DefaultDelay(), data->DefaultDuration(), [this](SingleAnimation&, const AnimationFrameData* frame) {
        if (!frame) return;
        mImage->setScaleX(static_cast<float>(frame->scaleX * SCALE_MULTIPLIER));
        mImage->setScaleY(static_cast<float>(frame->scaleY * SCALE_MULTIPLIER));
        mImage->setAlpha(static_cast<float>(frame->alpha));
    });
}

void ItemPlusOneMultiplierFast::advanceTime(double seconds)
{
    if (!mIsActive || !DelayedTrack::Advance(mDelay, mAnimation, seconds)) return;
    // The image is off the layer and the effect marked idle before the completion is handed over,
    // so a callback that looks at this object finds it finished.
    mImage->removeFromParent();
    mIsActive = false;
    DelayedTrack::Finish(mOnComplete, *this);
}

void ItemPlusOneMultiplierFast::Delete()
{
    mAnimation.Stop();
    mImage->removeFromParent();
    mIsActive = false;
    // The waiting callback is dropped without being called.
    mOnComplete = nullptr;
}

ItemPlusOneMultiplierFastController::ItemPlusOneMultiplierFastController(std::shared_ptr<engine::Texture> plusOne)
    : mEffects([plusOne] { return std::make_shared<ItemPlusOneMultiplierFast>(plusOne); })
{
}

void ItemPlusOneMultiplierFastController::AddMultiplier(const std::shared_ptr<engine::DisplayObjectContainer>& layer, double x, double y,
                                                        double delay)
{
    mEffects.Launch().Start(layer, x, y, delay, [](ItemPlusOneMultiplierFast&) {});
}
