/*
 * Runs the pair of buttons shown while a booster is being aimed. The panel slides between a place
 * at the stage edge and one just outside it, and mIsVisible says which of the two it belongs to.
 * The buttons act on the booster set beforehand, which is held weakly, so a tap does nothing once
 * that booster is gone. The buttons do not hide the panel themselves; that is left to whoever
 * calls Hide.
 */
#include "GamePlay/HUD/MOB/BoostersHUD/BoosterControlPanel.h"

#include "Common/GameOptions/VisibleStage.h"
#include "Common/Interfaces/HUD/IBoosterHUD.h"
#include "Common/Interfaces/HUD/IBoostersHUD.h"
#include "Common/PopupsBase/SimpleButton.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayHUD_MOB_ResourceGetters.h"
#include "Common/Resources/GamePlayResources.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/HUD/Boosters/HUDSlide.h"
#include "GamePlay/HUD/HUD.h"
#include "GamePlay/LevelField/Boosters/IBooster.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/display/DisplayObjectContainer.h"

namespace MOB {

BoosterControlPanel::BoosterControlPanel()
    : mSprite(std::make_shared<engine::DisplayObjectContainer>())
{
    const auto& hud = *ZestrelGame::GamePlayResourcesInstance()->GamePlayHUD_MOB_ResourceGettersInstance();
    mCancel = SimpleButton::Create(hud.CancelBoosterButtonUp_Texture(), hud.CancelBoosterButtonOver_Texture(),
                                   hud.CancelBoosterButtonDown_Texture());
    mStart = SimpleButton::Create(hud.StartBoosterButtonUp_Texture(), hud.StartBoosterButtonOver_Texture(),
                                  hud.StartBoosterButtonDown_Texture());
    for (const auto& button : {mCancel, mStart}) {
        // With the pivot in the middle, button positions mean centres, and the layout can work
        // with half sizes.
        button->setPivotX(button->width() / 2);
        button->setPivotY(button->height() / 2);
        mSprite->addChild(button);
    }
    // Cancel's size stands for both buttons in all the layout sums below.
    mWidth = mCancel->width();
    mHeight = mCancel->height();
    mCancel->addEventListener(engine::Event::TRIGGERED, [this](engine::Event&) { OnCancel(); });
    mStart->addEventListener(engine::Event::TRIGGERED, [this](engine::Event&) { OnStart(); });
    // The panel starts out of sight, matching mIsVisible being false, until the first Show.
    mSprite->setAlpha(0);
    mSprite->setVisible(false);
}

// Deactivates the booster and then tells its button in the bar. The button is looked up by the
// booster's name before the deactivation starts.
void BoosterControlPanel::OnCancel()
{
    const auto booster = mCurrentActivatedBooster.lock();
    const auto hud = GamePlay::HUDInstance();
    if (!booster || !hud || !hud->BoostersHUDInstance())
        return;
    // Held weakly because the deactivation may finish later, when the button may already be gone;
    // the callback then does nothing.
    std::weak_ptr<IBoosterHUD> button = hud->BoostersHUDInstance()->GetBoosterHUDByName(booster->Name());
    booster->Deactivate([button](const std::shared_ptr<IBooster>& used) {
        if (const auto target = button.lock())
            target->OnBoosterDeactivated(used);
    });
}

void BoosterControlPanel::OnStart()
{
    if (const auto booster = mCurrentActivatedBooster.lock())
        booster->Start();
}

// Gives the resting centre, 5 units from the right edge in landscape or from the bottom in
// portrait. With a stage 480 wide and a button 60 wide, x is 480 - 30 - 5 = 445.
void BoosterControlPanel::ShownPosition(double& x, double& y) const
{
    const double width = VisibleStage::Width();
    const double height = VisibleStage::Height();
    x = VisibleStage::IsLandscape() ? width - mWidth / 2 - 5 : width / 2;
    y = VisibleStage::IsLandscape() ? height / 2 : height - mHeight / 2 - 5;
}

// Gives the centre just past the same edge. With the same numbers x is 480 + 30 = 510, so the
// buttons' left side lies exactly on the edge at 480.
void BoosterControlPanel::HiddenPosition(double& x, double& y) const
{
    const double width = VisibleStage::Width();
    const double height = VisibleStage::Height();
    x = VisibleStage::IsLandscape() ? width + mWidth / 2 : width / 2;
    y = VisibleStage::IsLandscape() ? height / 2 : height + mHeight / 2;
}

void BoosterControlPanel::OnResize()
{
    // The buttons stand above each other in landscape and side by side in portrait. Each centre is
    // half a button plus 10 units from the middle, which leaves a gap of 20 between them.
    if (VisibleStage::IsLandscape()) {
        mCancel->setX(0);
        mCancel->setY(static_cast<float>(-mHeight / 2 - 10));
        mStart->setX(0);
        mStart->setY(static_cast<float>(mHeight / 2 + 10));
    } else {
        mStart->setX(static_cast<float>(-mWidth / 2 - 10));
        mStart->setY(0);
        mCancel->setX(static_cast<float>(mWidth / 2 + 10));
        mCancel->setY(0);
    }
    double x = 0, y = 0;
    // The panel is put straight at the end point for its state, since both points change with the
    // stage size.
    if (mIsVisible)
        ShownPosition(x, y);
    else
        HiddenPosition(x, y);
    mSprite->setX(static_cast<float>(x));
    mSprite->setY(static_cast<float>(y));
}

void BoosterControlPanel::Show(std::function<void()> onComplete)
{
    if (mIsVisible) {
        if (onComplete)
            onComplete();
        return;
    }
    // Set before the slide starts, so a second Show during the slide calls back at once instead of
    // starting another, and a resize already aims for the shown place.
    mIsVisible = true;
    double fromX = 0, fromY = 0, toX = 0, toY = 0;
    HiddenPosition(fromX, fromY);
    ShownPosition(toX, toY);
    // Cancel and Start take taps only once the panel rests in its place.
    mSprite->setTouchable(false);
    SlideHUDPart(mSprite, fromX, fromY, toX, toY, true, [this, done = std::move(onComplete)] {
        mSprite->setTouchable(true);
        if (done)
            done();
    });
}

void BoosterControlPanel::Hide(std::function<void()> onComplete)
{
    if (!mIsVisible) {
        if (onComplete)
            onComplete();
        return;
    }
    mIsVisible = false;
    double fromX = 0, fromY = 0, toX = 0, toY = 0;
    ShownPosition(fromX, fromY);
    HiddenPosition(toX, toY);
    // Touches stay off from here until the next Show has finished, so Cancel and Start cannot be
    // tapped on the way out.
    mSprite->setTouchable(false);
    SlideHUDPart(mSprite, fromX, fromY, toX, toY, false, std::move(onComplete));
}

void BoosterControlPanel::AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent)
{
    parent->addChild(mSprite);
}

void BoosterControlPanel::AddToParentAt(const std::shared_ptr<engine::DisplayObjectContainer>& parent, int index)
{
    parent->addChildAt(mSprite, index);
}

void BoosterControlPanel::RemoveFromParent()
{
    mSprite->removeFromParent();
}

std::shared_ptr<engine::DisplayObjectContainer> BoosterControlPanel::GetParent() const
{
    return mSprite->parent();
}

void BoosterControlPanel::OnNormalizeCoords()
{
    CoordinatesNormalization::NormalizeCoords(mSprite);
    mCancel->OnNormalizeCoords();
    mStart->OnNormalizeCoords();
}

void BoosterControlPanel::Delete()
{
    // A slide still running would call back into this panel when it ends, so its tweens are
    // removed before the container is emptied.
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->removeTweens(mSprite);
    mCurrentActivatedBooster.reset();
    mSprite->removeFromParent();
    mSprite->removeChildren(true);
}

} // namespace MOB
