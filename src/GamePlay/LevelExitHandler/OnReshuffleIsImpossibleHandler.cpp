/*
 * Ends a level whose field cannot be reshuffled. Once the goal displays rest, the lose jingle and
 * a notice follow, and closing the notice exits. No purchase or retry is offered.
 */
#include "GamePlay/LevelExitHandler/OnReshuffleIsImpossibleHandler.h"

#include "Common/Constants/ExitLevelReason.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/LevelExitHandler/LevelExitHandler.h"
#include "GamePlay/LevelPopups/LevelPopups.h"

void OnReshuffleIsImpossibleHandler::Handle()
{
    Begin("OnReshuffleIsImpossibleHandler::Handle - called when is active");
    WaitForGoalDisplays([this]() {
        FadeMusicAndPlay(&SoundsResources::GetLoseJingleSound);
        LevelPopups::ShowReshuffleImpossible(Guarded([this]() {
            // Frees the road first, as the exit can delete this handler.
            End();
            if (const auto exit = GamePlay::LevelExitHandlerInstance())
                exit->DelegateExitingToGameFlow(ExitLevelReason::RESHUFFLE_IMPOSSIBLE);
        }));
    });
}
