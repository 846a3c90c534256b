/*
 * Supplies the steps that the exit roads are built from. A road calls Begin, chains its waits and
 * popups through guarded callbacks, and calls End before it hands control on. The flag mAlive
 * links a handler to its pending callbacks, and Delete switches them all off at once.
 */
#include "GamePlay/LevelExitHandler/LevelExitRoad.h"

#include "Common/Interfaces/HUD/IGoalsHUD.h"
#include "Common/Resources/Resources.h"
#include "Common/Resources/SoundsManager.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/HUD/HUD.h"
#include "GamePlay/Tutorials/Tutorials.h"
#include "ZestrelGame.h"

void LevelExitRoad::Begin(const std::string& fatalText)
{
    // One handler runs one road at a time, so each branch of a road must reach End before Begin is
    // called again.
    if (mIsActive)
        UtilFunctions::FatalError(fatalText);
    mIsActive = true;
    GamePlay::ReportActive(mRequesterId);
}

void LevelExitRoad::End()
{
    mIsActive = false;
    GamePlay::ReportIdle(mRequesterId);
}

std::function<void()> LevelExitRoad::Guarded(std::function<void()> callback)
{
    // The callback holds the flag weakly and does not keep the handler alive.
    std::weak_ptr<bool> alive = mAlive;
    return [alive, callback = std::move(callback)]() {
        const auto flag = alive.lock();
        // Two cases are caught: the lock fails once the handler is destroyed, and the flag is
        // false once it was deleted but is still held somewhere. An empty callback is skipped as
        // well.
        if (flag && *flag && callback)
            callback();
    };
}

void LevelExitRoad::WaitForGoalDisplays(std::function<void()> then)
{
    const auto hud = GamePlay::HUDInstance();
    const auto goals = hud ? hud->GoalsHUDInstance() : nullptr;
    // Here the next step runs before this method returns, so callers must have their state ready
    // first.
    if (!goals) {
        then();
        return;
    }
    // The wait may outlast the handler, hence the guard.
    goals->CallWhenBecomeIdle(Guarded(std::move(then)));
}

void LevelExitRoad::WaitForLessonEnd(std::function<void()> then)
{
    const auto tutorials = GamePlay::TutorialsInstance();
    // As with the goal displays, nothing to wait for means going on within this call.
    if (!tutorials) {
        then();
        return;
    }
    tutorials->OnMovesRunOut(Guarded(std::move(then)));
}

void LevelExitRoad::FadeMusicAndPlay(JingleGetter jingle)
{
    const auto sounds = ZestrelGame::SoundsManagerInstance();
    if (!sounds)
        return;
    sounds->StopAllBackGroundMusic(0.5);
    const auto resources = ZestrelGame::ResourcesInstance();
    // The getter is a member pointer, so each road names its jingle and the lookup stays here. If
    // the resources or the sound are missing, the music still stops and no jingle plays.
    if (resources && resources->SoundsResourcesInstance())
        if (const auto sound = ((*resources->SoundsResourcesInstance()).*jingle)())
            sounds->PlayMP3SFX(sound);
}
