/*
 * Keeps the scores now floating over the field. ShowScore takes a text from the pool, puts it in
 * the layer and starts it; the frame step then calls advanceTime, which moves the texts on and
 * returns the finished ones to the pool. A text is thus held either by the in-flight list or by
 * the pool, and Delete has to clear both.
 */
#include "GamePlay/LevelField/FlyingMatchScoreText/MatchScoreTextsController.h"

#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/FrameStep.h"
#include "GamePlay/LevelField/FlyingMatchScoreText/MatchScoreText.h"
#include "GamePlay/LevelField/FlyingMatchScoreText/MatchScoreTextsPool.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/display/DisplayObjectContainer.h"

#include <string>

MatchScoreTextsController::MatchScoreTextsController()
    : mLayer(std::make_shared<engine::DisplayObjectContainer>())
    , mPool(std::make_shared<MatchScoreTextsPool>())
    , mStep(std::make_shared<FrameStep>([this](double seconds) { advanceTime(seconds); }))
{
    mLayer->setTouchable(false);
    mLayer->reserveChildren(IN_FLIGHT_ROOM);
    mInFlyTextsVector.reserve(IN_FLIGHT_ROOM);
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->add(mStep);
}

void MatchScoreTextsController::ShowScore(int score, int itemType, double x, double y)
{
    auto text = mPool->Get(itemType);
    text->AddToParent(mLayer);
    mInFlyTextsVector.push_back(text);
    text->Start(std::to_string(score), x, y);
}

void MatchScoreTextsController::advanceTime(double seconds)
{
    for (const auto& text : mInFlyTextsVector)
        text->advanceTime(seconds);
    // The last text fills the freed slot, and i stays so that it is checked too: with {A, B, C}
    // and A complete, the list becomes {C, B} and C is looked at next.
    for (std::size_t i = 0; i < mInFlyTextsVector.size();) {
        if (!mInFlyTextsVector[i]->IsComplete()) {
            ++i;
            continue;
        }
        mPool->Release(mInFlyTextsVector[i]);
        mInFlyTextsVector[i] = mInFlyTextsVector.back();
        mInFlyTextsVector.pop_back();
    }
}

void MatchScoreTextsController::OnNormalizeCoords()
{
    CoordinatesNormalization::NormalizeCoords(mLayer);
}

void MatchScoreTextsController::Delete()
{
    // The step goes first, because advanceTime must not run once the pool is gone.
    if (mStep) {
        mStep->Stop();
        if (const auto clock = ZestrelGame::GamePlayJuggler())
            clock->remove(mStep);
        mStep.reset();
    }
    for (const auto& text : mInFlyTextsVector)
        text->Delete();
    mInFlyTextsVector.clear();
    if (mPool) {
        mPool->Delete();
        mPool.reset();
    }
    if (mLayer) {
        mLayer->removeFromParent();
        mLayer->dispose();
    }
}
