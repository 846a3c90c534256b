/*
 * Makes the berries of a new level pop up one by one in random order. PrepareItemsForShowing hides
 * them and draws a delay for each, ShowItems joins the clock, and advanceTime starts a scaling
 * tween when a berry's delay runs out. Finished tweens count down to the callback, so Prepare has
 * to come before Show.
 */
#include "GamePlay/ItemsShowingFXHandler.h"

#include <limits>

#include "Common/Utils/RandomSource.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/Items/VisibleItem.h"
#include "GamePlay/LevelField/LevelField.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"

namespace {
// Marks a cell with nothing left to start: not a berry, or its tween already launched.
constexpr double NEVER = std::numeric_limits<double>::infinity();
}

ItemsShowingFXHandler::ItemsShowingFXHandler(int width, int height)
    : mWidth(width), mHeight(height), mItemsShowDelay(static_cast<size_t>(width * height), NEVER)
{
}

void ItemsShowingFXHandler::PrepareItemsForShowing()
{
    const auto field = GamePlay::LevelFieldInstance();
    mCountItemsToShowOnLevelShow = 0;
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x) {
            // Cells are stored row by row: in a field 8 wide, x = 3 and y = 2 is index 2 * 8 + 3 =
            // 19.
            double& delay = mItemsShowDelay[static_cast<size_t>(y * mWidth + x)];
            const auto& item = field->GetItem(x, y);
            if (!item->IsBerry()) {
                delay = NEVER;
                continue;
            }
            item->SetUniformScale(0);
            delay = RandomSource::Next() * ITEM_SPAWN_TIME;
            ++mCountItemsToShowOnLevelShow;
        }
}

void ItemsShowingFXHandler::ShowItems(std::function<void()> onComplete)
{
    // Without berries no tween would ever count down to the end, so the callback is called right
    // away and the clock is not joined.
    if (mCountItemsToShowOnLevelShow == 0) {
        if (onComplete)
            onComplete();
        return;
    }
    mOnCompleteFunc = std::move(onComplete);
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->add(shared_from_this());
}

void ItemsShowingFXHandler::advanceTime(double seconds)
{
    const auto field = GamePlay::LevelFieldInstance();
    // Delete empties the delays, and this check keeps a late tick from indexing into them.
    if (!field || mItemsShowDelay.empty())
        return;
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x) {
            double& delay = mItemsShowDelay[static_cast<size_t>(y * mWidth + x)];
            if (delay == NEVER)
                continue;
            delay -= seconds;
            if (delay > 0)
                continue;
            // Marked before the tween starts, so later ticks pass over this cell and its berry is
            // counted down once.
            delay = NEVER;
            mHelperAnimatedScalingParameters.SetDefault();
            mHelperAnimatedScalingParameters.DestinationScale = 1;
            mHelperAnimatedScalingParameters.Time = ITEM_SPAWN_TIME;
            mHelperAnimatedScalingParameters.Transition = engine::Transitions::EASE_OUT_BACK;
            // The tween may outlast this handler; a weak pointer lets the late completion do
            // nothing.
            std::weak_ptr<ItemsShowingFXHandler> self = weak_from_this();
            mHelperAnimatedScalingParameters.onComplete = [self]() {
                if (const auto handler = self.lock())
                    handler->OnItemDoneOnLevelShow();
            };
            // The piece is looked up now, not at preparation, so the tween goes to whatever
            // occupies the cell at this moment.
            field->GetItem(x, y)->AnimatedScaling(mHelperAnimatedScalingParameters);
        }
}

void ItemsShowingFXHandler::OnItemDoneOnLevelShow()
{
    --mCountItemsToShowOnLevelShow;
    if (mCountItemsToShowOnLevelShow < 0)
        UtilFunctions::FatalError("ItemsShowingFXHandler::OnItemDoneOnLevelShow - counter is under zero");
    if (mCountItemsToShowOnLevelShow > 0)
        return;
    // Leaves the clock before the callback runs, so the callback finds the handler already off it.
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->remove(this);
    GamePlay::TakeAndCall(mOnCompleteFunc);
}

// Ends the show without calling the completion callback. Tweens already running are not stopped
// here.
void ItemsShowingFXHandler::Delete()
{
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->remove(this);
    mItemsShowDelay.clear();
    mOnCompleteFunc = nullptr;
}
