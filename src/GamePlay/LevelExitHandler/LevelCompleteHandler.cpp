/*
 * Carries a won level from the last goal to the exit: the moves display is told, the goal displays
 * finish, then the win jingle and the end notification follow. Closing the notification exits with
 * SUCCESS.
 */
#include "GamePlay/LevelExitHandler/LevelCompleteHandler.h"

#include "Common/Constants/ExitLevelReason.h"
#include "Common/Interfaces/HUD/IMovesLeftHUD.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/HUD/HUD.h"
#include "GamePlay/LevelExitHandler/LevelExitHandler.h"
#include "GamePlay/LevelPopups/LevelPopups.h"

void LevelCompleteHandler::Handle()
{
    Begin("LevelCompleteHandler::Handle - called when is active");
    if (const auto hud = GamePlay::HUDInstance())
        hud->MovesLeftHUDInstance()->OnGameEnded();
    WaitForGoalDisplays([this]() {
        FadeMusicAndPlay(&SoundsResources::GetWinJingleSound);
        LevelPopups::ShowLevelEndNotification(true, Guarded([this]() {
            // Ended before the hand-over, which may delete this handler.
            End();
            if (const auto exit = GamePlay::LevelExitHandlerInstance())
                exit->DelegateExitingToGameFlow(ExitLevelReason::SUCCESS);
        }));
    });
}
