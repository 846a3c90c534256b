/*
 * Places the booster buttons along the right or bottom edge, slides the whole bar out and back,
 * and prepares the buttons' entry at level start. Two coordinate levels are kept apart: the
 * buttons hold resting places inside the sprite, while hiding and showing move the sprite between
 * (0, 0) and HiddenPosition. A hidden bar can therefore be laid out like a visible one. Create
 * puts the panel on the game-play clock and Delete takes it off again.
 */
#include "GamePlay/HUD/MOB/BoostersHUD/BoostersPanel.h"

#include "Common/GameOptions/VisibleStage.h"
#include "Common/Interfaces/HUD/IBoosterHUD.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/HUD/Boosters/HUDSlide.h"
#include "GamePlay/HUD/MOB/BoostersHUD/BoosterHUD.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"

namespace MOB {

std::shared_ptr<BoostersPanel> BoostersPanel::Create()
{
    auto made = std::make_shared<BoostersPanel>(Key{});
    // The clock is given a shared_ptr, which does not exist until make_shared returns, so this
    // cannot move into the constructor.
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->add(made);
    return made;
}

BoostersPanel::BoostersPanel(Key)
{
    mButtons.Make<BoosterHUD>(mSprite);
}

void BoostersPanel::SetTouchableState(bool touchable)
{
    mSprite->setTouchable(touchable);
}

void BoostersPanel::LayoutButtons()
{
    const auto& buttons = mButtons.Buttons();
    const double width = VisibleStage::Width();
    const double height = VisibleStage::Height();
    double total = 0;
    const bool landscape = VisibleStage::IsLandscape();
    for (const auto& button : buttons)
        total += landscape ? button->Height() : button->Width();
    // Gaps lie between buttons: four buttons 60 long take 240 + 3 * 15 = 285. The cast comes
    // before the subtraction, so an empty list gives -1 instead of wrapping the unsigned size.
    total += (landscape ? BOOSTERS_LANDSCAPE_GAP : BOOSTERS_PORTRAIT_GAP) * (static_cast<double>(buttons.size()) - 1);
    // The column sits 30 units above the screen's middle, the row 30 right of it.
    double along = landscape ? height / 2 - total / 2 - 30 : width / 2 - total / 2 + 30;
    // Here along is the leading edge of the next button and each button is placed by its centre.
    // In landscape with a height of 640 and a total of 285 it starts at 147.5, so a 60-unit button
    // is centred at 177.5 and the next edge is 222.5.
    for (const auto& button : buttons) {
        if (landscape) {
            button->X(width - BOOSTERS_LANDSCAPE_ALIGN_LINE);
            button->Y(along + button->Height() / 2);
            along += button->Height() + BOOSTERS_LANDSCAPE_GAP;
        } else {
            button->X(along + button->Width() / 2);
            button->Y(height - BOOSTERS_PORTRAIT_ALIGN_LINE);
            along += button->Width() + BOOSTERS_PORTRAIT_GAP;
        }
    }
}

// Gives the sprite's offset while hidden, not a place on the screen. A button 60 wide in landscape
// gives x = 70, which moves its centre from 29 inside the right edge to 41 outside it. The first
// button stands for the size of all, and there must be at least one.
void BoostersPanel::HiddenPosition(double& x, double& y) const
{
    const auto& first = mButtons.Buttons().front();
    x = VisibleStage::IsLandscape() ? first->Width() + 10 : 0;
    y = VisibleStage::IsLandscape() ? 0 : first->Height() + 10;
}

void BoostersPanel::OnResize()
{
    // The buttons handle the resize first, because the hidden offset and the layout below both
    // read their sizes.
    for (const auto& button : mButtons.Buttons())
        button->OnResize();
    // A hidden bar is put at its offset again, since turning the device moves that offset from one
    // axis to the other.
    double x = 0, y = 0;
    if (!mIsVisible)
        HiddenPosition(x, y);
    mSprite->setX(static_cast<float>(x));
    mSprite->setY(static_cast<float>(y));
    LayoutButtons();
}

void BoostersPanel::OnNormalizeCoords()
{
    CoordinatesNormalization::NormalizeCoords(mSprite);
    for (const auto& button : mButtons.Buttons())
        button->OnNormalizeCoords();
}

void BoostersPanel::Hide(std::function<void()> onComplete)
{
    if (!mIsVisible) {
        if (onComplete)
            onComplete();
        return;
    }
    // The flag changes when the slide starts, not when it ends, so a second Hide during the slide
    // calls back at once.
    mIsVisible = false;
    double x = 0, y = 0;
    HiddenPosition(x, y);
    SlideHUDPart(mSprite, 0, 0, x, y, false, std::move(onComplete));
}

void BoostersPanel::Show(std::function<void()> onComplete)
{
    if (mIsVisible) {
        if (onComplete)
            onComplete();
        return;
    }
    mIsVisible = true;
    double x = 0, y = 0;
    HiddenPosition(x, y);
    SlideHUDPart(mSprite, x, y, 0, 0, true, std::move(onComplete));
}

void BoostersPanel::PrepareForLevelShowing()
{
    // The layout must come first: the positions read below are taken as the end points of the
    // entry.
    LayoutButtons();
    const double width = VisibleStage::Width();
    const double height = VisibleStage::Height();
    for (const auto& button : mButtons.Buttons()) {
        const double x = button->X();
        const double y = button->Y();
        // Each button starts with its near side on the screen edge and moves along one axis,
        // keeping its other coordinate.
        if (VisibleStage::IsLandscape())
            button->SetLevelShowTransitionLine(width + button->Width() / 2, y, x, y);
        else
            button->SetLevelShowTransitionLine(x, height + button->Height() / 2, x, y);
        button->PrepareForLevelShowing();
    }
}

void BoostersPanel::OnShowingLevel(std::function<void()> onComplete)
{
    mButtons.StartShakeDelay();
    mButtons.ShowOneAfterAnother(SHOWING_DELAY_BETWEEN_BOOSTERS, "BoostersPane::OnShowingLevel - counter is under zero", std::move(onComplete));
}

void BoostersPanel::Delete()
{
    // The clock can already be gone at this point. Tweens on the sprite are removed before it is
    // disposed, so none on this clock goes on moving it.
    if (const auto clock = ZestrelGame::GamePlayJuggler()) {
        clock->remove(this);
        clock->removeTweens(mSprite);
    }
    for (const auto& button : mButtons.Buttons())
        button->Delete();
    mButtons.Clear();
    DisposeSprite();
}

} // namespace MOB
