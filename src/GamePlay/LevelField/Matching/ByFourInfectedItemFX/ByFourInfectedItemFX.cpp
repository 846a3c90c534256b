/*
 * Plays sables, dots and a "+1" together at a piece's position and reports once when the last of
 * them ends. Start launches all three and joins the clock, advanceTime passes each step on to
 * them, and OnPartDone collects their endings in any order.
 */
#include "GamePlay/LevelField/Matching/ByFourInfectedItemFX/ByFourInfectedItemFX.h"

#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/Items/VisibleItem.h"
#include "GamePlay/LevelField/Matching/FXPools/DelayedTrack.h"
#include "engine/anim/Clock.h"

ByFourInfectedItemFX::ByFourInfectedItemFX(const Textures& textures, std::weak_ptr<engine::DisplayObjectContainer> layer,
                                           std::weak_ptr<engine::Clock> clock)
    : mSableFX(textures.sable),
      mDotsFX(textures.dots),
      mPlusOne(textures.plusOne0, textures.plusOne1),
      mLayer(std::move(layer)),
      mClock(std::move(clock))
{
}

void ByFourInfectedItemFX::Start(const VisibleItem& piece, Callback onComplete)
{
    if (mIsActive) UtilFunctions::FatalError("ByFourInfectedItemFX::Start - called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    // Cleared before the parts start; a flag left from the previous run would let this one finish
    // too early.
    mSableDone = mDotsDone = mPlusOneDone = false;
    const auto layer = mLayer.lock();
    // The callbacks capture a bare this, which works because the parts are members and live no
    // longer than the effect.
    mSableFX.Start(layer, piece.X(), piece.Y(), 0, [this](ItemBurstFX&) { OnPartDone(mSableDone); });
    mDotsFX.Start(layer, piece.X(), piece.Y(), 0, [this](ItemBurstFX&) { OnPartDone(mDotsDone); });
    mPlusOne.Start(layer, piece.X(), piece.Y(), 0, [this](ItemPlusOneMultiplier&) { OnPartDone(mPlusOneDone); });
    if (const auto clock = mClock.lock()) clock->add(shared_from_this());
}

void ByFourInfectedItemFX::advanceTime(double seconds)
{
    if (!mIsActive) return;
    mSableFX.advanceTime(seconds);
    mDotsFX.advanceTime(seconds);
    mPlusOne.advanceTime(seconds);
}

void ByFourInfectedItemFX::OnPartDone(bool& flag)
{
    flag = true;
    // With sables and dots done but the "+1" still blinking, this returns; the third ending goes
    // on.
    if (!mSableDone || !mDotsDone || !mPlusOneDone) return;
    // Leaves the clock and turns inactive before calling back, so the handler can start the effect
    // anew.
    if (const auto clock = mClock.lock()) clock->remove(this);
    mIsActive = false;
    DelayedTrack::Finish(mOnComplete, *this);
}

void ByFourInfectedItemFX::Delete()
{
    if (const auto clock = mClock.lock()) clock->remove(this);
    mIsActive = false;
    // A deleted run never reports: the completion is dropped before the parts are deleted.
    mOnComplete = nullptr;
    mSableFX.Delete();
    mDotsFX.Delete();
    mPlusOne.Delete();
}
