/*
 * Runs one fall of the board: ArrangeLevel lets the solver work out the final board and all paths
 * at once, then passes the paths to the animation, whose end leads to OnFallingDone. Only one fall
 * may be active at a time, since the path collection is shared between falls.
 */
#include "GamePlay/LevelField/LevelArranger/LevelArrangerHandler.h"

#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/LevelField/LevelData.h"

LevelArrangerHandler::LevelArrangerHandler(std::shared_ptr<GamePlay::LevelField::LevelData> board, int itemsCount)
    : mBoard(std::move(board)),
      mItemFallingDataPool(std::make_shared<ItemFallingDataPool>(itemsCount)),
      mAllItemsFallingData(std::make_shared<AllItemsFallingData>(mItemFallingDataPool))
{
}

bool LevelArrangerHandler::ArrangeLevel(std::function<void()> onComplete)
{
    if (mIsActive) UtilFunctions::FatalError("LevelArrangerHandler::ArrangeLevel - called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    mBoard->FallDownAllSteps(*mAllItemsFallingData);
    // Paths without movement were already dropped by the solver, so a count of zero means a board
    // at rest.
    if (mAllItemsFallingData->CountItemsInFalling() == 0) {
        mIsActive = false;
        mOnComplete = nullptr;
        return false;
    }
    if (!mFallingMover) UtilFunctions::FatalError("LevelArrangerHandler::ArrangeLevel - falling mover is not set");
    // The animation may call back after Delete, which starts a new round and so drops the call.
    mFallingMover(*mAllItemsFallingData, mCallbacks.Make(weak_from_this(), [](LevelArrangerHandler& self) { self.OnFallingDone(); }));
    return true;
}

void LevelArrangerHandler::OnFallingDone()
{
    // The hook runs while the handler is still active, so starting another fall from it would be
    // fatal.
    if (mOnLevelArrangeDone) mOnLevelArrangeDone();
    mIsActive = false;
    // The completion is moved out and the flag cleared before the call, so it may start the next
    // fall at once without its new completion being overwritten.
    auto onComplete = std::move(mOnComplete);
    mOnComplete = nullptr;
    if (onComplete) onComplete();
}

void LevelArrangerHandler::Delete()
{
    // The paths go first because they return their records to the pool, which then deletes them.
    if (mAllItemsFallingData) mAllItemsFallingData->Delete();
    if (mItemFallingDataPool) mItemFallingDataPool->Delete();
    mAllItemsFallingData.reset();
    mItemFallingDataPool.reset();
    mOnComplete = nullptr;
    mFallingMover = nullptr;
    mOnLevelArrangeDone = nullptr;
    mBoard.reset();
    mCallbacks.Advance();
    mIsActive = false;
}
