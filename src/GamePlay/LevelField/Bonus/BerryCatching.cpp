/*
 * Switches the game parameters to berry catching and completes a frame later. Start reports the
 * mode active; its finish step reports it idle and calls back.
 */
#include "GamePlay/LevelField/Bonus/BerryCatching.h"

#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/LevelField/Bonus/ControlledMixer.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/display/DisplayObjectContainer.h"

BerryCatching::BerryCatching()
    : mSprite(std::make_shared<engine::DisplayObjectContainer>())
    , mMixer(std::make_shared<ControlledMixer>())
{
}

void BerryCatching::Start(std::function<void()> onComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError("BerryCatching::Start - called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    if (const auto parameters = ZestrelGame::GamePlayParametersInstance())
        parameters->EnableBerryCatchingMode();
    GamePlay::ReportActive(mRequesterId);
    const auto clock = ZestrelGame::GamePlayJuggler();
    // The callback is moved out before the call, since it may call Start again and store a new
    // one.
    auto finish = [this]() {
        mIsActive = false;
        GamePlay::ReportIdle(mRequesterId);
        auto callback = std::move(mOnComplete);
        mOnComplete = nullptr;
        if (callback)
            callback();
    };
    // With a clock, completion comes after Start has returned; without one it comes before.
    if (clock)
        mEnd = clock->delayCall(finish, 1.0 / 60.0);
    else
        finish();
}

void BerryCatching::AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent)
{
    if (parent && mSprite)
        parent->addChild(mSprite);
}

void BerryCatching::Delete()
{
    // The pending call holds a plain this and must not run after deletion.
    if (mEnd)
        mEnd->cancel();
    mEnd.reset();
    mOnComplete = nullptr;
    // Resetting the pointer makes a second Delete skip this block, and AddToParent do nothing.
    if (mSprite) {
        mSprite->removeFromParent();
        mSprite->dispose();
        mSprite.reset();
    }
}
