/*
 * Handles running out of moves with goals still open. After the goal displays and a running
 * lesson, the popup offers more moves, giving up or a retry. More moves return control to the
 * level flow, while the other two end the road and pass on an OUT_OF_MOVES exit, which for a retry
 * carries the retry flag.
 */
#include "GamePlay/LevelExitHandler/OnMovesRunOutHandler.h"

#include "Common/Constants/ExitLevelReason.h"
#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/Interfaces/HUD/IMovesLeftHUD.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/HUD/HUD.h"
#include "GamePlay/LevelExitHandler/LevelExitHandler.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/LevelField/LevelFlow/LevelFlow.h"
#include "GamePlay/LevelPopups/LevelPopups.h"
#include "ZestrelGame.h"

void OnMovesRunOutHandler::Handle()
{
    // Stays active from here through the waits and the popup, so a second report of the same loss
    // is fatal.
    Begin("OnMovesRunOutHandler::Handle - called when is active");
    WaitForGoalDisplays([this]() {
        WaitForLessonEnd([this]() {
            LevelPopups::ShowOutOfMoves(Guarded([this]() { OnBought(); }), Guarded([this]() { OnClose(); }),
                                        Guarded([this]() { OnRetry(); }));
        });
    });
}

void OnMovesRunOutHandler::OnBought()
{
    const auto hud = GamePlay::HUDInstance();
    // The level flow goes on only after the moves display has finished adding, and only if the
    // handler still lives.
    auto resume = Guarded([this]() {
        End();
        if (const auto field = GamePlay::LevelFieldInstance())
            field->LevelFlowInstance()->AfterBoughtMoves();
    });
    if (hud)
        hud->MovesLeftHUDInstance()->VisuallyAddMoves(5, std::move(resume));
    else
        resume();
}

void OnMovesRunOutHandler::OnClose()
{
    FadeMusicAndPlay(&SoundsResources::GetLoseJingleSound);
    // The exit waits until the notification calls back, and the road remains active until then.
    LevelPopups::ShowLevelEndNotification(false, Guarded([this]() {
        End();
        if (const auto exit = GamePlay::LevelExitHandlerInstance())
            exit->DelegateExitingToGameFlow(ExitLevelReason::OUT_OF_MOVES);
    }));
}

void OnMovesRunOutHandler::OnRetry()
{
    // Ended before either hand-over, as the handler may not outlast them.
    End();
    // The designer's host replays the level itself, so no exit is delegated and no level-enter
    // popup is queued.
    if (ZestrelGame::IsLevelDesigner()) {
        if (ZestrelGame* root = ZestrelGame::Instance())
            root->OnGameReplay();
        return;
    }
    const auto exit = GamePlay::LevelExitHandlerInstance();
    if (exit)
        exit->DelegateExitingToGameFlow(ExitLevelReason::OUT_OF_MOVES, true);
    // Queued after the exit, using only global state and no member.
    if (const auto parameters = ZestrelGame::GamePlayParametersInstance())
        LevelPopups::QueueLevelEnter(parameters->CurrentLevelNum());
}
