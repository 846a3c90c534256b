/*
 * Answers questions about boosters from the player model and passes purchases and uses on to the
 * popups, the model and the HUD. It keeps no state of its own, so each call reads the model
 * afresh. Without a model, a booster counts as locked and its stock as zero.
 */
#include "GamePlay/Boosters/BoostersData.h"

#include "Common/GameOptions/ExitLevelParams/ExitLevelParams.h"
#include "Common/GameOptions/ExitLevelParams/UserExperienceTracking.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Common/PopupLibrary/PopupArgs.h"
#include "Common/PopupLibrary/PopupId.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/HUD/HUD.h"
#include "GamePlay/LevelExitHandler/LevelExitHandler.h"
#include "Model/GameDates.h"
#include "ZestrelGame.h"

#include <cmath>

bool BoostersData::BoosterOpenLevelIsValidForCurrentLevel(const std::string& id) const
{
    const auto& model = GameDates::getInstance();
    return model && model->boosterUnlocked(id);
}

int BoostersData::BoosterBoughtQuantity(const std::string& id) const
{
    const auto& model = GameDates::getInstance();
    if (!model)
        return 0;
    int quantity = 0;
    // Entries of 2, 1 and -1 for the same id add up to 3, since those at or below zero are
    // skipped.
    for (const BoughtBooster& entry : model->bought_boosters)
        if (entry.id == id && entry.quantity > 0)
            quantity += static_cast<int>(std::lround(entry.quantity));
    return quantity;
}

void BoostersData::OnBuyBooster(const std::string& id)
{
    // Set before the popup is shown, so the location is already in place when the purchase starts.
    MenuParameters::purchase_item_location = "in_level";
    if (const auto popups = ZestrelGame::PopupsManagerInstance())
        popups->ShowPopup(PopupId::BUY_BOOSTER_POPUP, PopupArgs{{"booster_id", id}}.SetFunction("booster_callback", [] {
            // The popup may outlive the level: the refresh goes through the live screen.
            if (const auto hud = GamePlay::HUDInstance())
                hud->UpdateHUD();
        }));
}

void BoostersData::OnBoosterBought()
{
    if (const auto hud = GamePlay::HUDInstance())
        hud->UpdateHUD();
}

// The use is counted only if the whole tracking chain exists, but the stock is spent regardless.
// The HUD comes last so that it redraws after the model has changed.
void BoostersData::OnUseBooster(const std::string& id)
{
    if (const auto exit = GamePlay::LevelExitHandlerInstance())
        if (const auto& params = exit->ExitLevelParamsInstance())
            if (const auto& tracking = params->user_experience_tracking()) {
                tracking->IncActionsDone();
                tracking->IncBoosterUseCount(id);
            }
    if (const auto& model = GameDates::getInstance())
        model->useBooster(id);
    if (const auto hud = GamePlay::HUDInstance())
        hud->UpdateHUD();
}
