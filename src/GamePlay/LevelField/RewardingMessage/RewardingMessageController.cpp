/*
 * Adds up the counts of a move and shows a picture when the berries reach a new level. Each
 * Increment method updates its count and runs TestNewLevel, which shows levels below the top at
 * once and only marks the top one. OnAllCascadesDone shows that one later. Reset has to start each
 * new move, since the counts and the level only grow until then.
 */
#include "GamePlay/LevelField/RewardingMessage/RewardingMessageController.h"

#include "Common/Utils/CoordinatesNormalization.h"
#include "GamePlay/LevelField/RewardingMessage/RewardingConditionDataAndTester.h"
#include "GamePlay/LevelField/RewardingMessage/RewardingMessageFX.h"

RewardingMessageController::RewardingMessageController()
    : mLayer(std::make_shared<engine::DisplayObjectContainer>())
    , mFX(std::make_shared<RewardingMessageFX>())
    , mCondition(std::make_shared<RewardingConditionDataAndTester>())
{
    mLayer->setTouchable(false);
    mFX->AddToParent(mLayer);
}

// Leaves the picture alone: one already on show plays to its end.
void RewardingMessageController::Reset()
{
    mCurrentLevel = 0;
    mReachedLastLevel = false;
    mCondition->Clear();
}

void RewardingMessageController::IncrementBerriesCount(int count)
{
    mCondition->mBerriesCount += count;
    TestNewLevel();
}

void RewardingMessageController::IncrementCascadesCount()
{
    ++mCondition->mCascadesCount;
    TestNewLevel();
}

void RewardingMessageController::IncrementMatchesCount()
{
    ++mCondition->mMatchesCount;
    TestNewLevel();
}

void RewardingMessageController::IncrementScore(int score)
{
    mCondition->mScoreGained += score;
    TestNewLevel();
}

void RewardingMessageController::TestNewLevel()
{
    const int level = mCondition->CurrentRewardingLevel();
    // Each level counts once per move. Passing 15, 27, 39, 51 and 63 berries gives levels 1 to 5,
    // and a jump from 14 to 40 goes straight to 3.
    if (level <= mCurrentLevel)
        return;
    // Recorded even when a picture is still showing, so a level passed over in that time is not
    // shown later.
    mCurrentLevel = level;
    // The highest praise waits for the board to come to rest.
    if (level == MESSAGES_LEVELS_COUNT)
        mReachedLastLevel = true;
    else if (!mFX->IsActive())
        ShowMessage(level);
}

void RewardingMessageController::OnAllCascadesDone()
{
    if (mReachedLastLevel && !mFX->IsActive())
        ShowMessage(MESSAGES_LEVELS_COUNT);
}

void RewardingMessageController::ShowMessage(int level)
{
    // The callback clears the mark, so a further OnAllCascadesDone does not repeat the highest
    // praise.
    mFX->Show([this]() { mReachedLastLevel = false; }, level);
}

void RewardingMessageController::OnResize()
{
    mFX->OnResize();
}

void RewardingMessageController::OnNormalizeCoords()
{
    CoordinatesNormalization::NormalizeCoords(mLayer);
    mFX->OnNormalizeCoords();
}

void RewardingMessageController::Delete()
{
    // The effect goes first, since its pending callback captures this controller. Reset and the
    // Increment methods use mCondition directly and so belong before this call.
    if (mFX) {
        mFX->Delete();
        mFX.reset();
    }
    if (mCondition) {
        mCondition->Delete();
        mCondition.reset();
    }
    if (mLayer) {
        mLayer->removeFromParent();
        mLayer->dispose();
    }
}

int RewardingMessageController::Cascades() const
{
    // After Delete the counts are gone and this reads 0.
    return mCondition ? mCondition->mCascadesCount : 0;
}
