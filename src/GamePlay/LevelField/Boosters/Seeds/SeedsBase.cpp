/*
 * Runs a booster that needs no target: Activate locks the booster buttons and sends a diagonal
 * wave over the level, and OnWaveComplete unlocks them, records the use and reports back.
 * ReportActive and ReportIdle bracket the wave under one requester id. A second Activate before
 * the wave has ended is fatal, as is any Deactivate.
 */
#include "GamePlay/LevelField/Boosters/Seeds/SeedsBase.h"

#include "Common/Constants/BoostersName.h"
#include "Common/Interfaces/HUD/IBoostersHUD.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/Boosters/BoostersData.h"
#include "GamePlay/Boosters/BoostersLogic.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/HUD/HUD.h"
#include "GamePlay/LevelField/AllLevelWithMultipliersInfecter.h"
#include "GamePlay/LevelField/ItemsSwapper/ItemSelector.h"
#include "GamePlay/LevelField/LevelField.h"
#include "engine/display/DisplayObjectContainer.h"

namespace {

void SetButtonsTouchable(bool touchable)
{
    if (const auto hud = GamePlay::HUDInstance())
        if (const auto bar = hud->BoostersHUDInstance())
            bar->SetTouchableStatusForAllBoosters(touchable);
}

}  // namespace

// The container stays empty in this class and only gives SpriteChildObject something to return.
SeedsBase::SeedsBase()
    : mSprite(std::make_shared<engine::DisplayObjectContainer>())
{
}

std::string SeedsBase::Name() const
{
    return std::string(BoostersName::SEEDS);
}

void SeedsBase::Activate(Callback onComplete)
{
    if (mActivated)
        UtilFunctions::FatalError("SeedsBase::Activate - is called when is active");
    mOnComplete = std::move(onComplete);
    mActivated = true;
    GamePlay::ReportActive(mRequesterId);
    SetButtonsTouchable(false);
    const auto field = GamePlay::LevelFieldInstance();
    // The wave can outlast the booster, so its callback runs OnWaveComplete only while a
    // shared_ptr still holds the object.
    std::weak_ptr<IBooster> alive = weak_from_this();
    if (field)
        field->AllLevelWithMultipliersInfecterInstance()->DiagonalInfect([this, alive] {
            if (alive.lock())
                OnWaveComplete();
        });
    if (field)
        field->ItemSelectorInstance()->Reset();
}

void SeedsBase::Deactivate(Callback)
{
    UtilFunctions::FatalError("SeedsBase::Deactivate - this booster cannot be deactivated, something is wrong");
}

void SeedsBase::OnWaveComplete()
{
    SetButtonsTouchable(true);
    if (const auto logic = GamePlay::BoostersLogicInstance())
        logic->BoostersDataInstance()->OnUseBooster(Name());
    GamePlay::ReportIdle(mRequesterId);
    mActivated = false;
    // Moved out of the member, with the idle state already restored, so the callback may Activate
    // the booster again without its new callback being wiped.
    auto callback = std::move(mOnComplete);
    mOnComplete = nullptr;
    if (callback)
        callback(shared_from_this());
}

void SeedsBase::Delete()
{
    mSprite->removeFromParent();
    mSprite->dispose();
    mOnComplete = nullptr;
}
