/*
 * Plays a swap that is undone: the two pieces glide to each other's place and back, then the
 * callback runs. Do records both paths and reports activity, advanceTime takes the pieces through
 * the forward and the backward phase, and Complete reports idle and calls back. The pieces are
 * moved and scaled but not exchanged on the field.
 */
#include "GamePlay/LevelField/ItemMover/FakeSwapMover.h"
#include "GamePlay/LevelField/ItemMover/SwapMover.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/Items/VisibleItem.h"
#include "GamePlay/LevelField/LevelField.h"

void FakeSwapMover::Do(int x1, int y1, int x2, int y2, std::function<void()> onComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError("FakeSwapMover::Move - called when isActive");
    const auto field = GamePlay::LevelFieldInstance();
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    mTime = 0;
    mPhase = FORWARD_PHASE;
    mFirstItem = field->GetItem(x1, y1);
    mSecondItem = field->GetItem(x2, y2);
    // Both paths are read before anything moves, each being the other reversed.
    mFirstItemTrajectory.SetTo(mFirstItem->X(), mFirstItem->Y(), mSecondItem->X(), mSecondItem->Y());
    mSecondItemTrajectory.SetTo(mSecondItem->X(), mSecondItem->Y(), mFirstItem->X(), mFirstItem->Y());
    SwapMover::RaiseForSwap(*mFirstItem, *mSecondItem);
    GamePlay::ReportActive(mRequesterId);
}

void FakeSwapMover::advanceTime(double seconds)
{
    if (!mIsActive)
        return;
    mTime += seconds;
    const double k = mTime / MOVE_TIME;
    if (k < 1) {
        const auto place = [k](VisibleItem& item, const FromToFloatCoords& path) {
            item.SetPos(path.xFrom + (path.xTo - path.xFrom) * k, path.yFrom + (path.yTo - path.yFrom) * k);
        };
        place(*mFirstItem, mFirstItemTrajectory);
        place(*mSecondItem, mSecondItemTrajectory);
        // A half sine: at k = 0.5 the first piece is at scale 1.3 and the second at 0.7, and both
        // are near 1 at the ends.
        const double s = std::sin(k * std::numbers::pi);
        mFirstItem->SetUniformScale(1 + 0.3 * s);
        mSecondItem->SetUniformScale(1 - 0.3 * s);
        return;
    }
    if (mPhase == FORWARD_PHASE) {
        // Turns round: the ends are swapped and time restarts, so k = 0 now means the other
        // piece's place. Time beyond MOVE_TIME is dropped.
        mPhase = BACKWARD_PHASE;
        mTime = 0;
        for (FromToFloatCoords* path : {&mFirstItemTrajectory, &mSecondItemTrajectory}) {
            std::swap(path->xFrom, path->xTo);
            std::swap(path->yFrom, path->yTo);
        }
        return;
    }
    if (mPhase != BACKWARD_PHASE)
        UtilFunctions::FatalError("mPhase error");
    // After the turn the To end is each piece's starting place, so both land there exactly,
    // whatever the last k was.
    mFirstItem->SetPos(mFirstItemTrajectory.xTo, mFirstItemTrajectory.yTo);
    mSecondItem->SetPos(mSecondItemTrajectory.xTo, mSecondItemTrajectory.yTo);
    mFirstItem->SetUniformScale(1);
    mSecondItem->SetUniformScale(1);
    Complete();
}

void FakeSwapMover::Complete()
{
    GamePlay::ReportIdle(mRequesterId);
    // Cleared before the callback, which may then start a new Do.
    mIsActive = false;
    mFirstItem.reset();
    mSecondItem.reset();
    GamePlay::TakeAndCall(mOnComplete);
}

void FakeSwapMover::Delete()
{
    mIsActive = false;
    mFirstItem.reset();
    mSecondItem.reset();
    mOnComplete = nullptr;
}
