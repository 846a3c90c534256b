/*
 * Swaps two pieces on screen by playing one animation track for each. Do records both paths and
 * starts the tracks, advanceTime steps them, and Apply turns each frame into a position, scale and
 * rotation. When both tracks have ended, the mover reports idle and calls the completion.
 */
#include "GamePlay/LevelField/ItemMover/SwapMover.h"

#include <algorithm>
#include <numbers>

#include "Common/AnimationUtils/SingleAnimationData.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/Items/VisibleItem.h"
#include "GamePlay/LevelField/LevelField.h"

void SwapMover::RaiseForSwap(VisibleItem& first, VisibleItem& second)
{
    const auto parent = first.GetParent();
    if (!parent)
        return;
    // Both pieces are taken out before either is put back, so they end up as the last two
    // children, with the first piece added last and drawn on top. If the first piece has no
    // parent, nothing changes.
    second.RemoveFromParent();
    first.RemoveFromParent();
    second.AddToParent(parent);
    first.AddToParent(parent);
}

SwapMover::SwapMover()
    : mFirstItemSwapAnimation(std::make_shared<SingleAnimation>())
    , mSecondItemSwapAnimation(std::make_shared<SingleAnimation>())
{
    mFirstItemSwapAnimation->InitFromGlobalPool("SwapFirstItem");
    mSecondItemSwapAnimation->InitFromGlobalPool("SwapSecondItem");
}

void SwapMover::Do(int x1, int y1, int x2, int y2, std::function<void()> onComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError("SwapMover::Move - called when isActive");
    const auto field = GamePlay::LevelFieldInstance();
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    // Both cells must hold a piece, as the pointers are used without a check.
    mFirstItem = field->GetItem(x1, y1);
    mSecondItem = field->GetItem(x2, y2);
    // Both paths are fixed here, before any frame moves a piece, so each target is the other
    // piece's resting place.
    mFirstItemTrajectory.SetTo(mFirstItem->X(), mFirstItem->Y(), mSecondItem->X(), mSecondItem->Y());
    mSecondItemTrajectory.SetTo(mSecondItem->X(), mSecondItem->Y(), mFirstItem->X(), mFirstItem->Y());
    RaiseForSwap(*mFirstItem, *mSecondItem);
    const auto frame = [this](SingleAnimation& animation, const AnimationFrameData* data) {
        const bool first = &animation == mFirstItemSwapAnimation.get();
        Apply(data, first ? *mFirstItem : *mSecondItem, first ? mFirstItemTrajectory : mSecondItemTrajectory, first,
              animation);
    };
    mFirstItemSwapAnimation->Start(0, mFirstItemSwapAnimation->GetSingleAnimationData()->DefaultDuration(), frame);
    mSecondItemSwapAnimation->Start(0, mSecondItemSwapAnimation->GetSingleAnimationData()->DefaultDuration(), frame);
    GamePlay::ReportActive(mRequesterId);
}

void SwapMover::Apply(const AnimationFrameData* frame, VisibleItem& item, const FromToFloatCoords& path, bool first,
                      const SingleAnimation& animation)
{
    // A null frame puts the piece exactly on its target at normal scale.
    if (!frame) {
        item.SetUniformScale(1);
        item.SetPos(path.xTo, path.yTo);
        return;
    }
    const auto& data = *animation.GetSingleAnimationData();
    // Scales are shifted so that the track's last frame gives exactly 1. If that frame holds 0.9,
    // a frame of 1.1 is shown as 1.2.
    const AnimationFrameData& last = data.GetFrameData(data.CountFrames() - 1);
    item.SetScale(frame->scaleX + (1 - last.scaleX), frame->scaleY + (1 - last.scaleY));
    item.Rotation(frame->rotation * std::numbers::pi / 180);
    // The track's y is a percentage of the way, and the second piece reads it backwards: y = 30
    // puts the first piece at 0.3 of its path and the second at 0.7. The clamp cuts off overshoot
    // at both ends.
    double t = frame->y / 100;
    if (!first)
        t = 1 - t;
    t = std::clamp(t, 0.0, 1.0);
    item.SetPos(path.xFrom + (path.xTo - path.xFrom) * t, path.yFrom + (path.yTo - path.yFrom) * t);
}

void SwapMover::advanceTime(double seconds)
{
    if (!mIsActive)
        return;
    mFirstItemSwapAnimation->advanceTime(seconds);
    mSecondItemSwapAnimation->advanceTime(seconds);
    if (mFirstItemSwapAnimation->IsActive() || mSecondItemSwapAnimation->IsActive())
        return;
    GamePlay::ReportIdle(mRequesterId);
    mIsActive = false;
    // The pieces are released before the callback, because a callback that starts another swap
    // would otherwise lose the new ones.
    mFirstItem.reset();
    mSecondItem.reset();
    GamePlay::TakeAndCall(mOnComplete);
}

void SwapMover::Delete()
{
    // With this false, a late advanceTime returns before it touches the animations reset below.
    mIsActive = false;
    for (const auto& animation : {mFirstItemSwapAnimation, mSecondItemSwapAnimation})
        if (animation)
            animation->Delete();
    mFirstItemSwapAnimation.reset();
    mSecondItemSwapAnimation.reset();
    mFirstItem.reset();
    mSecondItem.reset();
    mOnComplete = nullptr;
}
