#include "GamePlay/Boosters/OnLevelEnterBoostersActivator.h"

#include "Common/Constants/BoostersName.h"
#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/Interfaces/HUD/IMovesLeftHUD.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/HUD/HUD.h"
#include "ZestrelGame.h"

void OnLevelEnterBoostersActivator::AutoActivateBoosters(std::function<void()> onComplete)
{
    if (mCalled)
        UtilFunctions::FatalError("OnLevelEnterBoostersActivator::AutoActivateBoosters - is called twice");
    mCalled = true;
    mOnComplete = std::move(onComplete);
    GamePlay::ReportActive(mRequesterId);
    const auto hud = GamePlay::HUDInstance();
    const auto parameters = ZestrelGame::GamePlayParametersInstance();
    std::vector<int> counts;
    for (const BoughtBooster& booster : mBought)
        if (booster.id == BoostersName::ADDITIONAL_FIVE_MOVES && booster.quantity > 0)
            counts.push_back(5 * booster.quantity);
    mToComplete = static_cast<int>(counts.size());
    if (mToComplete == 0 || !hud || !parameters) {
        mToComplete = 0;
        OnOneShown();
        return;
    }
    for (const int count : counts) {
        parameters->MovesLeft(parameters->MovesLeft() + count);
        hud->MovesLeftHUDInstance()->VisuallyAddMoves(count, [this]() { OnOneShown(); });
    }
    hud->MovesLeftHUDInstance()->UpdateHUD();
}

void OnLevelEnterBoostersActivator::OnOneShown()
{
    if (mToComplete > 0 && --mToComplete > 0)
        return;
    GamePlay::ReportIdle(mRequesterId);
    GamePlay::TakeAndCall(mOnComplete);
}
