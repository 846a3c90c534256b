/*
 * Removes the marked berries from the board and credits the goals. Cells are marked first;
 * CollectMarkedItems then scans the grid, credits each berry at once and starts its vanishing.
 * Each vanished berry is taken off the board and lowers mPending, and advanceTime ends the run
 * when that count is zero. The same requester id is reported active at the start and idle at the
 * end.
 */
#include "GamePlay/LevelField/Matching/Collecting/ItemsCollecter.h"

#include "Common/Goals/CollectGingersGoal.h"
#include "Common/Goals/CollectResourcesGoal.h"
#include "Common/Goals/GoalsData.h"
#include "Common/Goals/ItemsCollectGoal.h"
#include "Common/LevelData/LevelData.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/HUD/HUD.h"
#include "GamePlay/Items/BerryItem.h"
#include "GamePlay/LevelField/ItemsHandlers/BerriesHandler.h"
#include "GamePlay/LevelField/LevelField.h"
#include "ZestrelGame.h"

// One flag per cell, stored row by row: with a width of 9, cell (2, 1) is entry 11.
ItemsCollecter::ItemsCollecter(int width, int height)
    : mWidth(width), mHeight(height), mMarked(static_cast<size_t>(width * height), false)
{
}

void ItemsCollecter::ResetMarkedItemsForCollecting()
{
    std::fill(mMarked.begin(), mMarked.end(), false);
}

void ItemsCollecter::MarkItemForCollecting(int x, int y)
{
    // Cells off the board are ignored, so a caller may mark around an edge without checking.
    // IsMarked has no such check.
    if (x >= 0 && y >= 0 && x < mWidth && y < mHeight)
        mMarked[Index(x, y)] = true;
}

void ItemsCollecter::MarkMatchOfFivePivotItemIfNotExist(int, int)
{
    // The match-of-five jar is not built yet: its pieces are collected one by one.
}

void ItemsCollecter::CollectMarkedItems(std::function<void()> onComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError("ItemCollecter::CollectMarkedItems - called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    GamePlay::ReportActive(mRequesterId);
    const auto field = GamePlay::LevelFieldInstance();
    const auto level = ZestrelGame::CurrentLevelDataInstance();
    const auto goals = level ? level->GoalsDataInstance() : nullptr;
    mPending = 0;
    // Lets a vanish callback find out whether Delete has run before it touches this.
    std::weak_ptr<bool> alive = mAlive;
    // Without a field nothing becomes pending, and the run simply ends at the next advanceTime.
    for (int y = 0; y < mHeight && field; ++y)
        for (int x = 0; x < mWidth; ++x) {
            if (!mMarked[Index(x, y)])
                continue;
            const auto item = field->GetItem(x, y);
            if (!item->IsBerry())
                continue;
            auto berry = std::static_pointer_cast<BerryItem>(item);
            if (goals) {
                // Adds the multiplier plus one: a berry with multiplier 0 counts as 1, one with 2
                // counts as 3. A ginger is credited on top of this, to its own goal.
                if (const auto resources = goals->GetCollectResourceGoals())
                    if (const auto goal = resources->GetItemCollectGoalRefByType(berry->GetGenericBerryType()))
                        goal->AddCollected(berry->Multiplier() + 1);
                if (const auto gingers = goals->GetCollectGingersGoals(); gingers && berry->HasGinger())
                    gingers->AddCollected(1);
            }
            // Raised before Vanish is called, so a completion that came at once could not take the
            // count below zero.
            ++mPending;
            berry->Vanish([this, alive, x, y](const std::shared_ptr<BerryItem>& vanished) {
                if (alive.expired())
                    return;
                const auto board = GamePlay::LevelFieldInstance();
                // The cell may have been refilled by then only if something else took it.
                if (board && board->GetItem(x, y) == vanished)
                    board->BerriesHandlerInstance()->RemoveBerry(x, y);
                // Lowered even if the cell now holds another item; otherwise the run would never
                // end.
                --mPending;
            });
        }
    // One refresh after all the credits, while the berries may still be vanishing.
    if (const auto hud = GamePlay::HUDInstance())
        hud->UpdateHUD();
}

void ItemsCollecter::advanceTime(double)
{
    // The only place that completes a run, so even with nothing marked the caller is not called
    // back from inside CollectMarkedItems.
    if (!mIsActive || mPending > 0)
        return;
    // The flag and the marks are cleared before the callback, which can then mark cells and start
    // the next collection.
    mIsActive = false;
    ResetMarkedItemsForCollecting();
    GamePlay::ReportIdle(mRequesterId);
    GamePlay::TakeAndCall(mOnComplete);
}

void ItemsCollecter::Delete()
{
    // Drops the only lasting owner, so vanish callbacks that come later return without touching
    // this object.
    mAlive.reset();
    mIsActive = false;
    mOnComplete = nullptr;
}
