/*
 * Plays the deformation, the shines and the arrows of one angular shape as a single effect. Start
 * launches the three parts and joins the clock, advanceTime passes the time on to them, and each
 * part reports its end to OnPartDone. The last report leaves the clock and completes the whole.
 */
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/AngularShape/AngularShapeEffects.h"

#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/LevelField/Matching/FXPools/DelayedTrack.h"
#include "engine/anim/Clock.h"

namespace AngularShapeFX {

AngularShapeEffects::AngularShapeEffects(const Textures& textures, const ShapeEffectsStage& stage,
                                         std::weak_ptr<InMatchItemExplosions> explosions, std::weak_ptr<engine::Clock> clock)
    : mAnimation(stage), mShine(textures.shine, stage, std::move(explosions)), mArrows(textures.arrow, stage), mClock(std::move(clock))
{
}

void AngularShapeEffects::Start(ShapeData& shape, std::function<void()> onComplete)
{
    if (mIsActive) UtilFunctions::FatalError("AngularShapeEffects::Start - called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    // Set before the parts start, so that a part ending early is counted against the full 3.
    mPartsToComplete = 3;
    mAnimation.Start(shape, [this] { OnPartDone(); });
    mShine.Start(shape, [this] { OnPartDone(); });
    mArrows.Start(shape, [this] { OnPartDone(); });
    if (const auto clock = mClock.lock()) clock->add(shared_from_this());
}

void AngularShapeEffects::advanceTime(double seconds)
{
    if (!mIsActive) return;
    mAnimation.advanceTime(seconds);
    mShine.advanceTime(seconds);
    mArrows.advanceTime(seconds);
}

void AngularShapeEffects::OnPartDone()
{
    // The count goes 3, 2, 1, 0, and only the last report gets past this line, whichever part
    // sends it.
    if (--mPartsToComplete > 0) return;
    if (const auto clock = mClock.lock()) clock->remove(this);
    // Cleared before the completion runs, since Start is fatal while active.
    mIsActive = false;
    DelayedTrack::Finish(mOnComplete);
}

void AngularShapeEffects::Delete()
{
    // Stops everything without calling onComplete.
    if (const auto clock = mClock.lock()) clock->remove(this);
    mIsActive = false;
    mOnComplete = nullptr;
    mAnimation.Delete();
    mShine.Delete();
    mArrows.Delete();
}

}  // namespace AngularShapeFX
