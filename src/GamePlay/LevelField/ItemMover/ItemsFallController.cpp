/*
 * Runs the fall of many pieces as one job: Do works out how long each path waits, hands every path
 * to its own ItemFallController, and counts the completions down to a single final callback. The
 * per-path controllers are made once, one for each cell, and reused by index on later falls. One
 * fall must finish before Do is called again.
 */
#include "GamePlay/LevelField/ItemMover/ItemsFallController.h"

#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/LevelField/ItemMover/ItemFallController.h"
#include "GamePlay/LevelField/LevelArranger/AllItemsFallingData.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"

ItemsFallController::ItemsFallController(int width, int height)
    : mWidth(width), mHeight(height), mItemsFallDelays(static_cast<size_t>(width * height), 0.0)
{
    const auto clock = ZestrelGame::GamePlayJuggler();
    for (int i = 0; i < width * height; ++i) {
        auto controller = std::make_shared<ItemFallController>();
        if (clock)
            clock->add(controller);
        mItemFallControllersVector.push_back(std::move(controller));
    }
}

void ItemsFallController::Do(AllItemsFallingData& allItemsFallingData, std::function<void()> onComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError("FallingMover::Do - is called when is active");
    const int count = allItemsFallingData.CountItemsInFalling();
    if (count == 0)
        UtilFunctions::FatalError("FallingMover::Do - allItemsFallingData don't have any entries");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    GamePlay::ReportActive(mRequesterId);
    // Set to the full count before any path starts, so a path that finishes early cannot end the
    // whole fall.
    mFallingItemsToComplete = count;
    std::fill(mItemsFallDelays.begin(), mItemsFallDelays.end(), 0.0);
    // Rows go bottom up because a delay builds on that of the cell the piece steps into, which
    // must be worked out first. With three stacked pieces above a gap, the lowest gets 0, the next
    // 0.04 and the top one 0.08. Pieces in the bottom row keep 0.
    for (int y = mHeight - 2; y >= 0; --y)
        for (int x = 0; x < mWidth; ++x) {
            const ItemFallingData* record = allItemsFallingData.GetItemFallingDataByFirstStep(x, y);
            if (!record || record->CountSteps() < 2)
                continue;
            const IntPoint& next = record->GetStep(1);
            if ((next.x != x || next.y != y) && next.y >= 0 && next.y < mHeight
                && allItemsFallingData.GetItemFallingDataByFirstStep(next.x, next.y))
                Delay(x, y) = Delay(next.x, next.y) + ITEMS_FALL_DELAYS;
        }
    const auto done = [this](ItemFallController&) { OnFallingComplete(); };
    for (int i = 0; i < count && mIsActive; ++i) {
        ItemFallingData& record = allItemsFallingData.GetItemFallingDataByID(i);
        double delay = 0;
        if (!record.IsNewOnLevel()) {
            const IntPoint& start = record.GetStep(0);
            delay = Delay(start.x, start.y);
        } else {
            // For a new piece, step 1 is checked as the start of another path; if a piece leaves
            // from there, the new one starts 0.04 after it.
            const IntPoint& spawn = record.GetStep(1);
            if (allItemsFallingData.GetItemFallingDataByFirstStep(spawn.x, spawn.y))
                delay = Delay(spawn.x, spawn.y) + ITEMS_FALL_DELAYS;
        }
        mItemFallControllersVector[static_cast<size_t>(i)]->Start(delay, record, done);
    }
}

void ItemsFallController::OnFallingComplete()
{
    --mFallingItemsToComplete;
    if (mFallingItemsToComplete < 0)
        UtilFunctions::FatalError("FallingMover::OnFallingComplete - counter is under zero");
    if (mFallingItemsToComplete > 0)
        return;
    GamePlay::ReportIdle(mRequesterId);
    // Cleared before the callback runs, so a completion that calls Do again passes the active
    // check.
    mIsActive = false;
    GamePlay::TakeAndCall(mOnComplete);
}

void ItemsFallController::Delete()
{
    const auto clock = ZestrelGame::GamePlayJuggler();
    for (const auto& controller : mItemFallControllersVector) {
        if (clock)
            clock->remove(controller);
        controller->Delete();
    }
    mItemFallControllersVector.clear();
    mItemsFallDelays.clear();
    mOnComplete = nullptr;
}
