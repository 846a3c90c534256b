/*
 * Joins the booster bar and the Cancel and Start panel so that they take turns on the same spot.
 * Switching is a chain: one slides out, and its completion starts the other, with the caller's
 * callback passed to the second step. Calls about single boosters go to the bar's buttons, while
 * the booster being aimed is handed to the control panel.
 */
#include "GamePlay/HUD/MOB/BoostersHUD/BoostersHUD.h"

#include "Common/Interfaces/HUD/IBoosterHUD.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "GamePlay/HUD/MOB/BoostersHUD/BoosterControlPanel.h"
#include "GamePlay/HUD/MOB/BoostersHUD/BoostersPanel.h"

namespace MOB {

BoostersHUD::BoostersHUD()
    : mControlPanel(std::make_shared<BoosterControlPanel>())
    , mPanel(BoostersPanel::Create())
{
    mControlPanel->AddToParent(mSprite);
    mPanel->AddToParent(mSprite);
}

void BoostersHUD::ShowBoostersControlPanel(std::function<void()> onComplete)
{
    // The callback is moved on to the second step, which is why the lambda is mutable; it can be
    // passed on just once per switch.
    mPanel->Hide([this, done = std::move(onComplete)]() mutable { mControlPanel->Show(std::move(done)); });
}

void BoostersHUD::HideBoostersControlPanel(std::function<void()> onComplete)
{
    mControlPanel->Hide([this, done = std::move(onComplete)]() mutable { mPanel->Show(std::move(done)); });
}

void BoostersHUD::SetCurrentActivatedBooster(const std::shared_ptr<IBooster>& booster)
{
    mControlPanel->SetCurrentActivatedBooster(booster);
}

std::shared_ptr<IBoosterHUD> BoostersHUD::GetBoosterHUDByName(const std::string& name) const
{
    return mPanel->Buttons().GetBoosterHUDByName(name);
}

void BoostersHUD::SetTouchableState(bool touchable)
{
    // Affects the bar alone, so Cancel and Start keep their own touch state.
    mPanel->SetTouchableState(touchable);
}

void BoostersHUD::SetTouchableStatusForBoostersButOne(const std::string& name, bool touchable)
{
    mPanel->Buttons().SetTouchableStatusForBoostersButOne(name, touchable);
}

void BoostersHUD::SetTouchableStatusForAllBoosters(bool touchable)
{
    mPanel->Buttons().SetTouchableStatusForAllBoosters(touchable);
}

void BoostersHUD::UpdateHUD()
{
    mPanel->UpdateHUD();
}

void BoostersHUD::OnResize()
{
    // Both are laid out, including the one out of sight, so that it is in the right place after
    // the stage has turned.
    mControlPanel->OnResize();
    mPanel->OnResize();
}

void BoostersHUD::OnNormalizeCoords()
{
    CoordinatesNormalization::NormalizeCoords(mSprite);
    mControlPanel->OnNormalizeCoords();
    mPanel->OnNormalizeCoords();
}

void BoostersHUD::PrepareForLevelShowing()
{
    // The control panel is left out of the level's entry because it starts hidden and comes in
    // only through ShowBoostersControlPanel.
    mPanel->PrepareForLevelShowing();
}

void BoostersHUD::OnShowingLevel(std::function<void()> onComplete)
{
    mPanel->OnShowingLevel(std::move(onComplete));
}

void BoostersHUD::Delete()
{
    // Both children clean up before the shared container is emptied, which lets the control panel
    // stop its slide first.
    mControlPanel->Delete();
    mPanel->Delete();
    DisposeSprite();
}

} // namespace MOB
