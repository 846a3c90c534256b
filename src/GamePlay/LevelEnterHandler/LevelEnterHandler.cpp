/*
 * Runs the start of a level as one chain: the show-in, the goals message, the boosters, then the
 * caller's callback. Each step starts the next from its completion callback, and a step with
 * nothing to wait for may do so within the same call. The handler reports itself active for the
 * whole chain.
 */
#include "GamePlay/LevelEnterHandler/LevelEnterHandler.h"

#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/Boosters/BoostersLogic.h"
#include "GamePlay/Boosters/OnLevelEnterBoostersActivator.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/LevelEnterHandler/LevelShowingHandler.h"
#include "GamePlay/LevelPopups/LevelPopups.h"

LevelEnterHandler::LevelEnterHandler()
    : mLevelShowingHandler(std::make_shared<LevelShowingHandler>())
{
}

void LevelEnterHandler::EnterLevel(std::function<void()> onComplete,
                                   const std::vector<std::shared_ptr<IDeleteable>>& components)
{
    // The flag is never reset, so each level needs a new handler.
    if (mShowedOnce)
        UtilFunctions::FatalError("LevelEnterHandler::EnterLevel - this method must be called only once");
    mShowedOnce = true;
    mOnComplete = std::move(onComplete);
    // Reported before the show-in starts, since with nothing to show the chain moves on inside
    // StartShowingLevel.
    GamePlay::ReportActive(mRequesterId);
    // This lambda has no alive check; Delete covers it by making the showing handler drop it.
    mLevelShowingHandler->StartShowingLevel([this]() { OnLevelShowed(); }, components);
}

void LevelEnterHandler::OnLevelShowed()
{
    std::weak_ptr<bool> alive = mAlive;
    LevelPopups::ShowGoalsMessage([this, alive]() {
        if (!alive.expired())
            OnGoalsShowed();
    });
}

void LevelEnterHandler::OnGoalsShowed()
{
    const auto boosters = GamePlay::BoostersLogicInstance();
    // Without boosters logic the chain goes straight to its last step.
    if (!boosters) {
        OnBoostersActivated();
        return;
    }
    std::weak_ptr<bool> alive = mAlive;
    boosters->OnLevelEnterBoostersActivatorInstance()->AutoActivateBoosters([this, alive]() {
        if (!alive.expired())
            OnBoostersActivated();
    });
}

void LevelEnterHandler::OnBoostersActivated()
{
    // Released and handed on in one call, so no touch comes between them.
    GamePlay::ReportIdle(mRequesterId);
    GamePlay::TakeAndCall(mOnComplete);
}

void LevelEnterHandler::Delete()
{
    // This is the only owner of the flag, so the callbacks still waiting on the popup or the
    // boosters find it expired and do nothing.
    mAlive.reset();
    if (mLevelShowingHandler)
        mLevelShowingHandler->Delete();
    mLevelShowingHandler.reset();
    mOnComplete = nullptr;
}
