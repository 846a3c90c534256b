/*
 * Plays a combined effect at a berry's position and reports once when three parts have ended: the
 * sables, the berry's own marking and the shine. Start launches them and registers the effect with
 * the clock; advanceTime drives the sables and the shine, while the marking reports through its
 * own callback. Each ending goes through OnPartDone, which completes the run only when all three
 * flags are set.
 */
#include "GamePlay/LevelField/Matching/ByFiveInfectedItemFX/ByFiveInfectedItemFX.h"

#include "Common/Utils/ImageRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/Items/BerryItem.h"
#include "GamePlay/LevelField/Matching/FXPools/DelayedTrack.h"
#include "GamePlay/LevelField/Matching/InMatchItemExplosion/InMatchItemExplosions.h"
#include "engine/anim/Clock.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

ByFiveInfectedItemFX::ByFiveInfectedItemFX(const std::shared_ptr<engine::Texture>& sable, const std::shared_ptr<engine::Texture>& shine,
                                           std::weak_ptr<InMatchItemExplosions> explosions,
                                           std::weak_ptr<engine::DisplayObjectContainer> layer, std::weak_ptr<engine::Clock> clock)
    : mSableFX(sable),
      mShine(ImageRoutines::NewDefaultImage(shine)),
      mExplosions(std::move(explosions)),
      mLayer(std::move(layer)),
      mClock(std::move(clock))
{
    mShineAnimation.InitFromGlobalPool("ByMatchOfFiveInfectedItemShine");
}

void ByFiveInfectedItemFX::Start(BerryItem& berry, Callback onComplete)
{
    if (mIsActive) UtilFunctions::FatalError("ByFiveInfectedItemFX::Start - called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    mSableDone = mMarkingDone = mShineDone = false;
    // Done before this run's callback is made, so that a marking left over from an earlier run
    // cannot set this run's flag.
    mCallbacks.Advance();
    const auto layer = mLayer.lock();
    const double x = berry.X(), y = berry.Y();
    mSableFX.Start(layer, x, y, 0, [this](ItemBurstFX&) { OnPartDone(mSableDone); });
    // Made from a weak pointer, unlike the other two parts, because the berry is a separate object
    // and may report after this effect is gone. The active check covers an effect that has
    // stopped.
    berry.MarkFromShapeOfFive(mCallbacks.Make(weak_from_this(), [](ByFiveInfectedItemFX& effect, const std::shared_ptr<BerryItem>&) {
        if (effect.mIsActive) effect.OnPartDone(effect.mMarkingDone);
    }));
    // The explosion has no completion flag, so the effect may finish while it is still showing.
    if (const auto explosions = mExplosions.lock()) explosions->AddSmallExplosion(layer, x, y, 20, 30, 0.1, 1.0 / 15);
    layer->addChild(mShine);
    mShine->setX(static_cast<float>(x));
    mShine->setY(static_cast<float>(y));
    mShine->setScale(1);
    // Invisible until the track's first frame supplies an alpha.
    mShine->setAlpha(0);
    mShineAnimation.Start(0, mShineAnimation.GetSingleAnimationData()->DefaultDuration(),
                          [this](SingleAnimation&, const AnimationFrameData* frame) {
                              if (frame) {
                                  mShine->setAlpha(static_cast<float>(frame->alpha));
                                  return;
                              }
                              mShine->removeFromParent();
                              OnPartDone(mShineDone);
                          });
    // The effect must already be owned by a shared_ptr, or shared_from_this throws.
    if (const auto clock = mClock.lock()) clock->add(shared_from_this());
}

void ByFiveInfectedItemFX::advanceTime(double seconds)
{
    if (!mIsActive) return;
    mSableFX.advanceTime(seconds);
    mShineAnimation.advanceTime(seconds);
}

// Takes the flag by reference so that all three parts share one ending path. If the sables and the
// marking are done, the call returns early; the shine's call then finishes the run.
void ByFiveInfectedItemFX::OnPartDone(bool& flag)
{
    flag = true;
    if (!mSableDone || !mMarkingDone || !mShineDone) return;
    if (const auto clock = mClock.lock()) clock->remove(this);
    // Cleared before the completion runs, because the handler may start this effect again and
    // Start is fatal on an active one.
    mIsActive = false;
    DelayedTrack::Finish(mOnComplete, *this);
}

void ByFiveInfectedItemFX::Delete()
{
    if (const auto clock = mClock.lock()) clock->remove(this);
    mIsActive = false;
    mOnComplete = nullptr;
    // Cuts off the marking's callback, which cannot be stopped from here as the two owned parts
    // are.
    mCallbacks.Advance();
    mSableFX.Delete();
    mShineAnimation.Stop();
    mShine->removeFromParent();
}
