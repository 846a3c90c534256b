/*
 * Moves the root container with a single tween on the gameplay clock. A busy report stays open
 * from the start of the slide until its completion, so touches are locked while the screen moves.
 */
#include "GamePlay/GamePlayTransition.h"

#include "GamePlay/GamePlay.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/display/DisplayObjectContainer.h"

GamePlayTransition::GamePlayTransition(std::shared_ptr<engine::DisplayObjectContainer> root)
    : mRoot(std::move(root))
{
}

void GamePlayTransition::StartTransition(double x, double y, double time, const std::string& easing,
                                         std::function<void()> onComplete)
{
    if (mIsActive) {
        if (onComplete)
            onComplete();
        return;
    }
    const auto clock = ZestrelGame::GamePlayJuggler();
    if (!clock || !mRoot)
        return;
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    GamePlay::ReportActive(mRequesterId);
    auto tween = clock->tween(mRoot, time, easing);
    tween->moveTo(static_cast<float>(x), static_cast<float>(y));
    tween->setOnComplete([this]() {
        GamePlay::ReportIdle(mRequesterId);
        // Cleared before the completion runs, so that the completion can start the next slide.
        // With the flag still set, StartTransition would only call back and move nothing.
        mIsActive = false;
        GamePlay::TakeAndCall(mOnComplete);
    });
}

void GamePlayTransition::Delete()
{
    // A slide cut short never calls back.
    if (const auto clock = ZestrelGame::GamePlayJuggler(); clock && mRoot)
        clock->removeTweens(mRoot);
    mRoot.reset();
    mOnComplete = nullptr;
}
