/*
 * Handles the loss of a hamster by offering the out-of-moves popup once the goal displays and a
 * running lesson are done. Buying clears the gone hamsters and resumes the level, closing shows
 * the lost notification and exits, and retrying exits and queues the same level again. The road
 * stays active until one of these answers reaches End.
 */
#include "GamePlay/LevelExitHandler/OnHamsterGoneHandler.h"

#include "Common/Constants/ExitLevelReason.h"
#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/Interfaces/HUD/IMovesLeftHUD.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/HUD/HUD.h"
#include "GamePlay/Items/VisibleItem.h"
#include "GamePlay/LevelExitHandler/LevelExitHandler.h"
#include "GamePlay/LevelField/ItemsHandlers/HamstersHandler.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/LevelField/LevelFlow/LevelFlow.h"
#include "GamePlay/LevelPopups/LevelPopups.h"
#include "ZestrelGame.h"

void OnHamsterGoneHandler::Handle()
{
    Begin("OnHamsterGoneHandler::Handle - called when is active");
    WaitForGoalDisplays([this]() {
        WaitForLessonEnd([this]() {
            // Each answer is guarded on its own, since the popup can outlive the handler.
            LevelPopups::ShowOutOfMoves(Guarded([this]() { OnBought(); }), Guarded([this]() { OnClose(); }),
                                        Guarded([this]() { OnRetry(); }));
        });
    });
}

void OnHamsterGoneHandler::OnBought()
{
    if (const auto field = GamePlay::LevelFieldInstance()) {
        // The whole field is searched, so if several hamsters are gone they are all removed before
        // play resumes.
        for (int y = 0; y < field->LevelHeight(); ++y)
            for (int x = 0; x < field->LevelWidth(); ++x)
                if (field->IsGoneHamster(x, y))
                    field->HamstersHandlerInstance()->RemoveHamster(x, y);
    }
    // End waits for the moves display, so the handler stays busy while the five moves are being
    // added.
    auto resume = Guarded([this]() {
        End();
        if (const auto field = GamePlay::LevelFieldInstance())
            field->LevelFlowInstance()->AfterBoughtHamsterSkip();
    });
    if (const auto hud = GamePlay::HUDInstance())
        hud->MovesLeftHUDInstance()->VisuallyAddMoves(5, std::move(resume));
    else
        resume();
}

void OnHamsterGoneHandler::OnClose()
{
    FadeMusicAndPlay(&SoundsResources::GetLoseJingleSound);
    LevelPopups::ShowLevelEndNotification(false, Guarded([this]() {
        End();
        // A lost hamster leaves with the same reason as running out of moves.
        if (const auto exit = GamePlay::LevelExitHandlerInstance())
            exit->DelegateExitingToGameFlow(ExitLevelReason::OUT_OF_MOVES);
    }));
}

void OnHamsterGoneHandler::OnRetry()
{
    // Comes first because both ways below can lead to the deletion of this handler.
    End();
    // In the designer's host the hand-over deletes the level page at once; a level-enter
    // popup queued after it would call back into the deleted page. The host replays instead.
    if (ZestrelGame::IsLevelDesigner()) {
        if (ZestrelGame* root = ZestrelGame::Instance())
            root->OnGameReplay();
        return;
    }
    // The exit is handed on before the popup is queued. Neither step uses a member of this
    // handler, so the code does not depend on its surviving the exit.
    if (const auto exit = GamePlay::LevelExitHandlerInstance())
        exit->DelegateExitingToGameFlow(ExitLevelReason::OUT_OF_MOVES, true);
    if (const auto parameters = ZestrelGame::GamePlayParametersInstance())
        LevelPopups::QueueLevelEnter(parameters->CurrentLevelNum());
}
