/*
 * Turns the extra-moves units in the player's stock into moves at level start. It reports itself
 * busy, handles each matching stock entry separately and counts the finished ones; the last one
 * reports idle and runs the caller's completion. A level with nothing to spend goes straight to
 * that end. AutoActivateBoosters may be called once per object, and a second call is a fatal
 * error.
 */
#include "GamePlay/Boosters/OnLevelEnterBoostersActivator.h"

#include <cmath>
#include <string>
#include <vector>

#include "Common/Constants/BoostersName.h"
#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/Interfaces/HUD/IMovesLeftHUD.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/HUD/HUD.h"
#include "Model/GameDates.h"
#include "ZestrelGame.h"

void OnLevelEnterBoostersActivator::AutoActivateBoosters(std::function<void()> onComplete)
{
    if (mCalled)
        UtilFunctions::FatalError("OnLevelEnterBoostersActivator::AutoActivateBoosters - is called twice");
    mCalled = true;
    mOnComplete = std::move(onComplete);
    GamePlay::ReportActive(mRequesterId);
    // A copy: every unit used below changes the player's list.
    std::vector<int> quantities;
    if (const auto& model = GameDates::getInstance())
        for (const BoughtBooster& entry : model->bought_boosters)
            if (entry.id == BoostersName::ADDITIONAL_FIVE_MOVES && entry.quantity >= 1)
                quantities.push_back(static_cast<int>(std::lround(entry.quantity)));
    // The full count is set before any entry starts, because an entry without a HUD counter
    // finishes at once. With two entries the first lowers it to 1, and only the second ends the
    // phase.
    mAnimationsToComplete = static_cast<int>(quantities.size());
    if (mAnimationsToComplete == 0) {
        GamePlay::ReportIdle(mRequesterId);
        GamePlay::TakeAndCall(mOnComplete);
        return;
    }
    for (const int quantity : quantities)
        ActivateAdditionalFiveMoveBooster(quantity);
}

void OnLevelEnterBoostersActivator::ActivateAdditionalFiveMoveBooster(int quantity)
{
    // Every unit granted is a unit spent: five moves each, never more moves than units used.
    const int moves = MOVES_PER_UNIT * quantity;
    // A quantity of 2 adds 10 moves here and calls useBooster twice below.
    if (const auto parameters = ZestrelGame::GamePlayParametersInstance())
        parameters->MovesLeft(parameters->MovesLeft() + moves);
    const auto hud = GamePlay::HUDInstance();
    const auto counter = hud ? hud->MovesLeftHUDInstance() : nullptr;
    if (counter) {
        counter->VisuallyAddMoves(moves, [this] { OnBoosterAutoActivationComplete(); });
        counter->UpdateHUD();
    }
    if (const auto& model = GameDates::getInstance())
        for (int i = 0; i < quantity; ++i)
            model->useBooster(std::string(BoostersName::ADDITIONAL_FIVE_MOVES));
    // With no counter there is no animation to call back, so the entry is completed here;
    // otherwise the completion would never run.
    if (!counter)
        OnBoosterAutoActivationComplete();
}

void OnLevelEnterBoostersActivator::OnBoosterAutoActivationComplete()
{
    if (--mAnimationsToComplete < 0)
        UtilFunctions::FatalError("OnLevelEnterBoostersActivator::OnBoosterAutoActivationComplete - counter is under zero");
    if (mAnimationsToComplete > 0)
        return;
    // The busy report is paired off before the completion runs, so this object no longer holds the
    // touch lock by then.
    GamePlay::ReportIdle(mRequesterId);
    GamePlay::TakeAndCall(mOnComplete);
}
