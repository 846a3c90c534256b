/*
 * Makes the pieces that can jump do so in a wave from left to right and reports when the last has
 * landed. Start creates a JumpingItem per piece and puts mStep on the gameplay clock; its ticks
 * reach the jumps through advanceTime, and their callbacks lower mJumpsToComplete until Finish
 * runs.
 */
#include "GamePlay/LevelField/OnGoalsDoneItemsJumping/OnGoalsCompleteItemsJumping.h"

#include "Common/LevelData/LevelData.h"
#include "Common/Utils/FrameStep.h"
#include "Common/Utils/RandomSource.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/Items/VisibleItem.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/LevelField/OnGoalsDoneItemsJumping/JumpingItem.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"

OnGoalsCompleteItemsJumping::OnGoalsCompleteItemsJumping()
    : mStep(std::make_shared<FrameStep>([this](double seconds) { advanceTime(seconds); }))
{
}

void OnGoalsCompleteItemsJumping::Start(std::function<void()> onComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError("OnGoalsCompleteItemsJumping::Start - called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    GamePlay::ReportActive(mRequesterId);
    mJumpsToComplete = 0;
    const auto level = ZestrelGame::CurrentLevelDataInstance();
    const auto field = GamePlay::LevelFieldInstance();
    const int width = level ? level->LevelWidth() : 0, height = level ? level->LevelHeight() : 0;
    for (int y = 0; field && y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto piece = field->GetItem(x, y);
            if (!Item::CanJumpOnGoalsDone(piece->Type()))
                continue;
            ++mJumpsToComplete;
            auto jump = std::make_shared<JumpingItem>();
            mJumpingItems.push_back(jump);
            // The column sets the main delay and the random part loosens the line: column 4 of 8
            // with a random value of 0.5 waits 0.1 + 0.05 = 0.15 s. The cast matters, as integer
            // division would give 0 for every column.
            jump->Start(piece, static_cast<double>(x) / width * 0.2 + RandomSource::Next() * 0.1,
                        [this]() { OnJumpingItemComplete(); });
        }
    }
    if (mJumpsToComplete == 0) {
        // With no field, level or suitable piece the callback comes from inside Start, before it
        // returns.
        Finish();
        return;
    }
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->add(mStep);
}

// Landed jumps stay in the list and ignore further steps through their own active check.
void OnGoalsCompleteItemsJumping::advanceTime(double seconds)
{
    if (!mIsActive)
        return;
    // The list may not grow while it is walked, but a completion may finish the wave.
    for (std::size_t i = 0; i < mJumpingItems.size() && mIsActive; ++i)
        mJumpingItems[i]->advanceTime(seconds);
}

void OnGoalsCompleteItemsJumping::OnJumpingItemComplete()
{
    --mJumpsToComplete;
    if (mJumpsToComplete < 0)
        UtilFunctions::FatalError("OnGoalsCompleteItemsJumping::OnJumpingItemComplete - counter is under zero");
    if (mJumpsToComplete == 0)
        Finish();
}

void OnGoalsCompleteItemsJumping::Finish()
{
    // The step leaves the clock before the callback runs, since that callback may start a new wave
    // which adds it again.
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->remove(mStep);
    mIsActive = false;
    GamePlay::ReportIdle(mRequesterId);
    auto callback = std::move(mOnComplete);
    mOnComplete = nullptr;
    if (callback)
        callback();
}

void OnGoalsCompleteItemsJumping::Delete()
{
    if (mStep) {
        mStep->Stop();
        if (const auto clock = ZestrelGame::GamePlayJuggler())
            clock->remove(mStep);
    }
    // Deleting a jump drops its callback, which holds a plain pointer to this object.
    for (const auto& jump : mJumpingItems)
        jump->Delete();
    mJumpingItems.clear();
    mOnComplete = nullptr;
}
