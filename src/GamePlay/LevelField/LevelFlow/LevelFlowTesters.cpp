/*
 * Decides, when the turn flow rests, whether the level ends, through three tests that answer true
 * when they have taken over. The first two report a gone hamster or spent moves to the exit
 * handler. The third runs a chain of callbacks: the pieces jump while the goal displays settle,
 * then the bonus mode plays, then the level is reported complete.
 */
#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/Goals/GoalsData.h"
#include "Common/Interfaces/HUD/IGoalsHUD.h"
#include "Common/LevelData/LevelData.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/HUD/HUD.h"
#include "GamePlay/LevelExitHandler/LevelExitHandler.h"
#include "GamePlay/LevelField/BerryCatching/BerryCatching.h"
#include "GamePlay/LevelField/OnGoalsDoneItemsJumping/OnGoalsCompleteItemsJumping.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/LevelField/LevelFlow/OnGoalsDoneTester.h"
#include "GamePlay/LevelField/LevelFlow/OnHamsterGoneTester.h"
#include "GamePlay/LevelField/LevelFlow/OnMovesRunOuTester.h"
#include "ZestrelGame.h"

namespace {

bool AllGoalsAchieved()
{
    const auto level = ZestrelGame::CurrentLevelDataInstance();
    return level && level->GoalsDataInstance()->IsAllGoalsAchieved();
}

}  // namespace

bool OnHamsterGoneTester::Test()
{
    const auto field = GamePlay::LevelFieldInstance();
    if (!field)
        return false;
    for (int y = 0; y < field->LevelHeight(); ++y)
        for (int x = 0; x < field->LevelWidth(); ++x)
            if (field->IsGoneHamster(x, y)) {
                // One report covers any number of gone hamsters, and the answer is true even with
                // no exit handler.
                if (const auto exit = GamePlay::LevelExitHandlerInstance())
                    exit->OnHamsterGone();
                return true;
            }
    return false;
}

bool OnMovesRunOuTester::Test()
{
    const auto parameters = ZestrelGame::GamePlayParametersInstance();
    if (!parameters || parameters->MovesLeft() > 0 || AllGoalsAchieved())
        return false;
    if (const auto exit = GamePlay::LevelExitHandlerInstance())
        exit->OnMovesRunOutAndGoalsUndone();
    return true;
}

bool OnGoalsDoneTester::Test()
{
    const auto parameters = ZestrelGame::GamePlayParametersInstance();
    if (!parameters || !AllGoalsAchieved() || parameters->IsBerryCatchingMode())
        return false;
    GamePlay::ReportActive(mRequesterId);
    // Later rests fail the check above once this mode is on, so the chain starts only once.
    parameters->EnableBerryCatchingMode();
    // Cleared before either wait begins, since one may finish inside its own start call.
    mItemsJumpingComplete = false;
    mHUDComplete = false;
    // A callback may come after Delete, when the flag is false, or after the tester is gone, when
    // lock gives null; both are ignored.
    std::weak_ptr<bool> alive = mAlive;
    const auto field = GamePlay::LevelFieldInstance();
    if (field)
        field->OnGoalsCompleteItemsJumpingInstance()->Start([this, alive]() {
            if (const auto flag = alive.lock(); flag && *flag)
                OnItemsJumpingComplete();
        });
    else
        OnItemsJumpingComplete();
    const auto hud = GamePlay::HUDInstance();
    if (hud && hud->GoalsHUDInstance())
        hud->GoalsHUDInstance()->CallWhenBecomeIdle([this, alive]() {
            if (const auto flag = alive.lock(); flag && *flag)
                OnHUDComplete();
        });
    else
        OnHUDComplete();
    return true;
}

void OnGoalsDoneTester::OnItemsJumpingComplete()
{
    mItemsJumpingComplete = true;
    if (mHUDComplete)
        OnHUDComplete();
}

void OnGoalsDoneTester::OnHUDComplete()
{
    mHUDComplete = true;
    // The two waits can end in either order. If the displays settle first, this returns and
    // OnItemsJumpingComplete calls the method again.
    if (!mItemsJumpingComplete)
        return;
    const auto field = GamePlay::LevelFieldInstance();
    if (!field) {
        OnCompleteBerryCatchingMode();
        return;
    }
    std::weak_ptr<bool> alive = mAlive;
    field->BerryCatchingInstance()->Start([this, alive]() {
        if (const auto flag = alive.lock(); flag && *flag)
            OnCompleteBerryCatchingMode();
    });
}

void OnGoalsDoneTester::OnCompleteBerryCatchingMode()
{
    // Pairs with ReportActive in Test, under the same requester id.
    GamePlay::ReportIdle(mRequesterId);
    if (const auto exit = GamePlay::LevelExitHandlerInstance())
        exit->OnLevelComplete();
}
