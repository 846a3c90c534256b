/*
 * Shows two images in turn on one sprite while a track scales that sprite, then removes it and
 * reports back. Start stores the caller's delay and starts the track, and advanceTime passes both
 * to DelayedTrack, whose true result ends the run. The object can then be started again.
 */
#include "GamePlay/LevelField/Matching/ItemPlusOneMultiplier/ItemPlusOneMultiplier.h"

#include "Common/Utils/ImageRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/LevelField/Matching/FXPools/DelayedTrack.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

ItemPlusOneMultiplier::ItemPlusOneMultiplier(const std::shared_ptr<engine::Texture>& first, const std::shared_ptr<engine::Texture>& second)
    : mSprite(std::make_shared<engine::DisplayObjectContainer>()),
      mFirstImage(ImageRoutines::NewDefaultImage(first)),
      mSecondImage(ImageRoutines::NewDefaultImage(second))
{
    mSprite->setTouchable(false);
    mSprite->addChild(mFirstImage);
    mSprite->addChild(mSecondImage);
    mFirstImage->setVisible(false);
    mSecondImage->setVisible(false);
    mAnimation.InitFromGlobalPool("PlusOneMultiplier");
}

void ItemPlusOneMultiplier::Start(const std::shared_ptr<engine::DisplayObjectContainer>& layer, double x, double y, double delay,
                                  Callback onComplete)
{
    if (mIsActive) UtilFunctions::FatalError("ItemPlusOneMultiplier::Start - called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    mDelay = delay;
    layer->addChild(mSprite);
    mSprite->setX(static_cast<float>(x));
    mSprite->setY(static_cast<float>(y));
    mSprite->setScale(1);
    // Matches the first quarter of the run, so the right image is already set before the first
    // frame.
    mSecondImage->setVisible(true);
    mFirstImage->setVisible(false);
    const auto& data = mAnimation.GetSingleAnimationData();
    // The track gets its own default delay here; the caller's delay is kept apart in mDelay.
    mAnimation.Start(data->DefaultDelay(), data->DefaultDuration(), [this](SingleAnimation&, const AnimationFrameData* frame) {
        // A null frame needs no work, as advanceTime does the ending.
        if (!frame) return;
        mSprite->setScaleX(static_cast<float>(frame->scaleX));
        mSprite->setScaleY(static_cast<float>(frame->scaleY));
        // Quarters of the run: second, first, second, first.
        const bool second = frame->time < 0.25 || (frame->time >= 0.5 && frame->time < 0.75);
        mSecondImage->setVisible(second);
        mFirstImage->setVisible(!second);
    });
}

// 1 is the second image and 0 the first; before the first Start both are hidden and the result is
// 0.
int ItemPlusOneMultiplier::ShownImage() const { return mSecondImage->visible() ? 1 : 0; }

void ItemPlusOneMultiplier::advanceTime(double seconds)
{
    if (!mIsActive || !DelayedTrack::Advance(mDelay, mAnimation, seconds)) return;
    mSprite->removeFromParent();
    // Cleared before Finish gets the callback, so that code run from it finds the effect idle and
    // can call Start.
    mIsActive = false;
    DelayedTrack::Finish(mOnComplete, *this);
}

// A run cut short here drops its callback uncalled.
void ItemPlusOneMultiplier::Delete()
{
    mAnimation.Stop();
    mSprite->removeFromParent();
    mIsActive = false;
    mOnComplete = nullptr;
}
