/*
 * Runs the shine, the silhouettes and the arrows of a five-line as one effect on the clock. Start
 * launches all three, advanceTime passes them the same time, and OnPartDone ends the whole when
 * the last part reports.
 */
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ShapeOfFive/ShapeGlow/ShapeFX.h"

#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/LevelField/Matching/FXPools/DelayedTrack.h"
#include "engine/anim/Clock.h"

namespace ShapeGlow {

ShapeFX::ShapeFX(const Textures& textures, const ShapeEffectsStage& stage, std::weak_ptr<engine::Clock> clock)
    : mShine(textures.shine, stage), mSiluet(textures.siluet, stage), mArrows(textures.arrow, stage), mClock(std::move(clock))
{
}

void ShapeFX::Start(ShapeData& shape, std::function<void()> onComplete)
{
    if (mIsActive) UtilFunctions::FatalError("ShapeFX::Start - called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    // Cleared before the first part starts, so flags left from the previous run cannot end this
    // one early.
    mShineDone = mSiluetDone = mArrowsDone = false;
    mShine.Start(shape, [this] { OnPartDone(mShineDone); });
    mSiluet.Start(shape, [this] { OnPartDone(mSiluetDone); });
    mArrows.Start(shape, [this] { OnPartDone(mArrowsDone); });
    if (const auto clock = mClock.lock()) clock->add(shared_from_this());
}

void ShapeFX::advanceTime(double seconds)
{
    if (!mIsActive) return;
    mShine.advanceTime(seconds);
    mSiluet.advanceTime(seconds);
    mArrows.advanceTime(seconds);
}

// The flag is a reference to the member of the part that ended, so the parts may finish in any
// order.
void ShapeFX::OnPartDone(bool& flag)
{
    flag = true;
    if (!mShineDone || !mSiluetDone || !mArrowsDone) return;
    if (const auto clock = mClock.lock()) clock->remove(this);
    // Idle before the callback is handed on, because a Start reached from it would be fatal while
    // active.
    mIsActive = false;
    DelayedTrack::Finish(mOnComplete);
}

void ShapeFX::Delete()
{
    if (const auto clock = mClock.lock()) clock->remove(this);
    mIsActive = false;
    mOnComplete = nullptr;
    mShine.Delete();
    mSiluet.Delete();
    mArrows.Delete();
}

}  // namespace ShapeGlow
