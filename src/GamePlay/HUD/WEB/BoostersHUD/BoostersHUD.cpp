/*
 * Shows the web column of booster buttons and passes nearly all work to the shared button set in
 * mButtons. The constructor fills that set with web buttons parented to this sprite, and Create
 * puts the column on the gameplay clock, whose ticks move the shake forward. OnResize owns the
 * placing, while showing a level runs the buttons in one by one. Delete undoes it all in reverse.
 */
#include "GamePlay/HUD/WEB/BoostersHUD/BoostersHUD.h"

#include "Common/Interfaces/HUD/IBoosterHUD.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "GamePlay/HUD/WEB/BoostersHUD/BoosterHUD.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"

namespace WEB {

std::shared_ptr<BoostersHUD> BoostersHUD::Create()
{
    auto made = std::make_shared<BoostersHUD>(Key{});
    // The clock takes the shared pointer, so this waits until make_shared has returned.
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->add(made);
    return made;
}

BoostersHUD::BoostersHUD(Key)
{
    mButtons.Make<BoosterHUD>(mSprite);
}

void BoostersHUD::ShowBoostersControlPanel(std::function<void()> onComplete)
{
    // With no panel to slide in, the callback runs inside this very call. An empty one is skipped.
    if (onComplete)
        onComplete();
}

void BoostersHUD::HideBoostersControlPanel(std::function<void()> onComplete)
{
    if (onComplete)
        onComplete();
}

std::shared_ptr<IBoosterHUD> BoostersHUD::GetBoosterHUDByName(const std::string& name) const
{
    return mButtons.GetBoosterHUDByName(name);
}

void BoostersHUD::SetTouchableState(bool touchable)
{
    mSprite->setTouchable(touchable);
}

void BoostersHUD::SetTouchableStatusForBoostersButOne(const std::string& name, bool touchable)
{
    mButtons.SetTouchableStatusForBoostersButOne(name, touchable);
}

void BoostersHUD::SetTouchableStatusForAllBoosters(bool touchable)
{
    mButtons.SetTouchableStatusForAllBoosters(touchable);
}

void BoostersHUD::OnResize()
{
    const auto& buttons = mButtons.Buttons();
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Each button resizes first and is placed after, so the column has the last word on
        // position. Button 0 lands at y 35, button 1 at 64, button 2 at 93.
        buttons[i]->OnResize();
        buttons[i]->X(COLUMN_X);
        buttons[i]->Y(FIRST_Y + STEP_Y * static_cast<double>(i));
    }
}

void BoostersHUD::OnNormalizeCoords()
{
    CoordinatesNormalization::NormalizeCoords(mSprite);
    for (const auto& button : mButtons.Buttons())
        button->OnNormalizeCoords();
}

void BoostersHUD::PrepareForLevelShowing()
{
    for (const auto& button : mButtons.Buttons())
        button->PrepareForLevelShowing();
}

void BoostersHUD::OnShowingLevel(std::function<void()> onComplete)
{
    mButtons.StartShakeDelay();
    mButtons.ShowOneAfterAnother(SHOWING_DELAY_BETWEEN_BOOSTERS, "BoostersHUD::OnShowingLevel - counter is under zero", std::move(onComplete));
}

void BoostersHUD::Delete()
{
    // Leaving the clock comes first, so no tick reaches buttons that are being torn down.
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->remove(this);
    for (const auto& button : mButtons.Buttons())
        button->Delete();
    mButtons.Clear();
    DisposeSprite();
}

} // namespace WEB
