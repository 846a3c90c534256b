/*
 * Asks the player to confirm a quit, closing the settings window first if there is one. It waits
 * for neither goal displays nor lessons, and a confirmed quit exits without an end notification.
 */
#include "GamePlay/LevelExitHandler/OnQuitPressedHandler.h"

#include "Common/Constants/ExitLevelReason.h"
#include "Common/Interfaces/HUD/ISettingsHUD.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/HUD/HUD.h"
#include "GamePlay/LevelExitHandler/LevelExitHandler.h"
#include "GamePlay/LevelPopups/LevelPopups.h"

void OnQuitPressedHandler::Handle()
{
    Begin("OnQuitPressedHandler::Handle - called when is active");
    auto ask = Guarded([this]() {
        LevelPopups::ShowQuitLevelConfirmation(
            Guarded([this]() {
                // After End only global state and the jingle are used before the exit is handed
                // on.
                End();
                FadeMusicAndPlay(&SoundsResources::GetLoseJingleSound);
                if (const auto exit = GamePlay::LevelExitHandlerInstance())
                    exit->DelegateExitingToGameFlow(ExitLevelReason::PRESS_EXIT);
            }),
            Guarded([this]() { End(); }));
    });
    const auto hud = GamePlay::HUDInstance();
    if (hud && hud->SettingsHUDInstance())
        hud->SettingsHUDInstance()->CloseSettingsWindow(std::move(ask));
    else
        ask();
}
