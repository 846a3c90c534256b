/*
 * Opens and closes the settings panel and keeps the field and boosters untouchable while it is
 * open. A tap locks play, attaches the window and slides it in; when the slide is done, the stage
 * is watched for touches outside. A second tap and an outside touch both end in
 * CloseSettingsWindow, which stops the watch, slides back and then unlocks play and detaches the
 * window. Neither of them closes the panel while a transition is running.
 */
#include "GamePlay/HUD/MOB/SettingsHUD/SettingsHUD.h"

#include "Common/GameOptions/VisibleStage.h"
#include "Common/Interfaces/HUD/IBoostersHUD.h"
#include "Common/PopupsBase/SimpleButton.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayHUD_MOB_ResourceGetters.h"
#include "Common/Resources/GamePlayResources.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/DisplayObjectsRoutines.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/GamePlayTransition.h"
#include "GamePlay/HUD/HUD.h"
#include "GamePlay/HUD/MOB/SettingsHUD/SettingsWindowHUD.h"
#include "GamePlay/LevelField/LevelField.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/anim/Transitions.h"
#include "engine/display/Stage.h"
#include "engine/input/TouchEvent.h"

namespace MOB {

SettingsHUD::SettingsHUD()
    : mSettingsWindowHUD(std::make_shared<SettingsWindowHUD>())
{
    const auto& hud = *ZestrelGame::GamePlayResourcesInstance()->GamePlayHUD_MOB_ResourceGettersInstance();
    mSettingsButton = SimpleButton::Create(hud.Settings_Up_Texture(), hud.Settings_Over_Texture(), hud.Settings_Down_Texture());
    mSettingsButton->setPivotX(mSettingsButton->width() / 2);
    mSettingsButton->setPivotY(mSettingsButton->height() / 2);
    mSettingsButton->addEventListener(engine::Event::TRIGGERED, [this](engine::Event&) { OnSettingsButtonTapped(); });
    mSprite->addChild(mSettingsButton);
}

// The field and the boosters are looked up on each call, and whichever does not exist at that
// moment is skipped.
void SettingsHUD::SetPlayTouchable(bool touchable)
{
    if (const auto field = GamePlay::LevelFieldInstance())
        field->SetTouchableState(touchable);
    if (const auto hud = GamePlay::HUDInstance())
        if (const auto boosters = hud->BoostersHUDInstance())
            boosters->SetTouchableState(touchable);
}

void SettingsHUD::OnSettingsButtonTapped()
{
    if (!mSettingsWindowHUD->IsShowed()) {
        SetPlayTouchable(false);
        mSettingsWindowHUD->AddToParent(mSprite);
        // The watch starts from the slide's callback, so touches that end while the panel is still
        // coming in do not close it.
        mSettingsWindowHUD->Show([this] { StartStageWatch(); });
        return;
    }
    const auto transition = GamePlay::GamePlayTransitionInstance();
    if (transition && transition->IsActive())
        return;
    CloseSettingsWindow(nullptr);
}

void SettingsHUD::CloseSettingsWindow(std::function<void()> onComplete)
{
    // The watch ends before the slide starts, so another outside touch cannot begin a second
    // closing.
    EndStageWatch();
    // The window stays attached until the slide is over, or it would vanish at once. If it was not
    // open, Hide calls back immediately, so play is unlocked and the caller still gets its answer.
    mSettingsWindowHUD->Hide([this, done = std::move(onComplete)] {
        SetPlayTouchable(true);
        mSettingsWindowHUD->RemoveFromParent();
        if (done)
            done();
    });
}

void SettingsHUD::StartStageWatch()
{
    // Ending an earlier watch first keeps it to one listener; otherwise its id would be
    // overwritten and could no longer be removed.
    EndStageWatch();
    const auto stage = mSprite->stage();
    // A sprite that is not on a stage has nothing to watch, and the listener id stays 0.
    if (!stage)
        return;
    mWatchedStage = stage;
    mStageListener = stage->addEventListener(engine::Event::TOUCH, [this](engine::Event& event) {
        OnStageTouch(static_cast<engine::TouchEvent&>(event));
    });
}

void SettingsHUD::EndStageWatch()
{
    if (mStageListener == 0)
        return;
    // The listener is removed from the stage it was added to, not from the sprite's present one,
    // which may differ or be gone. The weak pointer does not keep that stage alive.
    if (const auto stage = mWatchedStage.lock())
        stage->removeEventListener(engine::Event::TOUCH, mStageListener);
    mStageListener = 0;
    mWatchedStage.reset();
}

void SettingsHUD::OnStageTouch(engine::TouchEvent& event)
{
    // Whatever a touch began on, its end outside the settings closes them.
    for (const auto& touch : event.touches())
        if (touch->phase() == engine::TouchPhase::Began)
            return;
    const auto transition = GamePlay::GamePlayTransitionInstance();
    if (transition && transition->IsActive())
        return;
    for (const auto& touch : event.touches()) {
        if (touch->phase() != engine::TouchPhase::Ended)
            continue;
        // The sprite holds both the button and the open window, so a touch ending on either is
        // passed over. If two fingers lift together and one is outside, that one still closes the
        // panel.
        if (DisplayObjectsRoutines::IsGlobalPointOnDisplayObject(*mSprite, touch->globalX(), touch->globalY()))
            continue;
        EndStageWatch();
        // Play stays locked during the closing slide; the callback in CloseSettingsWindow unlocks
        // it.
        SetPlayTouchable(false);
        CloseSettingsWindow(nullptr);
        return;
    }
}

void SettingsHUD::SetTouchableStatus(bool touchable)
{
    mSprite->setTouchable(touchable);
}

bool SettingsHUD::UserCanPressExit() const
{
    return mSettingsButton->touchable();
}

void SettingsHUD::UpdateHUD()
{
    mSettingsWindowHUD->UpdateHUD();
}

void SettingsHUD::LayoutButton()
{
    const auto width = static_cast<float>(VisibleStage::Width());
    const auto height = static_cast<float>(VisibleStage::Height());
    const float w = mSettingsButton->width();
    const float h = mSettingsButton->height();
    // The button is placed by its centre. On a stage 480 wide, a button 40 wide stands at x = 480
    // - 20 - 7 = 453 in landscape and at 27 in portrait.
    mSettingsButton->setX(VisibleStage::IsLandscape() ? width - w / 2 - static_cast<float>(EDGE_GAP) : w / 2 + static_cast<float>(EDGE_GAP));
    mSettingsButton->setY(height - h / 2 - static_cast<float>(EDGE_GAP));
}

void SettingsHUD::OnResize()
{
    LayoutButton();
    mSettingsWindowHUD->OnResize();
}

void SettingsHUD::OnNormalizeCoords()
{
    CoordinatesNormalization::NormalizeCoords(mSprite);
    mSettingsButton->OnNormalizeCoords();
    mSettingsWindowHUD->OnNormalizeCoords();
}

void SettingsHUD::PrepareForLevelShowing()
{
    LayoutButton();
    // From its resting place the button is moved just past the nearest edge, below the screen in
    // landscape and to the left in portrait, so the way in is straight.
    if (VisibleStage::IsLandscape())
        mSettingsButton->setY(static_cast<float>(VisibleStage::Height()) + mSettingsButton->height() / 2);
    else
        mSettingsButton->setX(-mSettingsButton->width() / 2);
    mSettingsButton->setAlpha(0);
}

void SettingsHUD::OnShowingLevel(std::function<void()> onComplete)
{
    // The resting place is read before PrepareForLevelShowing moves the button off; it is the
    // tween's target. With a wait of 0.9 and a slide of 0.5, the callback comes 1.4 seconds after
    // this call.
    LayoutButton();
    const float x = mSettingsButton->x();
    const float y = mSettingsButton->y();
    PrepareForLevelShowing();
    ZestrelGame::GamePlayJuggler()
        ->tween(mSettingsButton, ON_LEVEL_START_SHOW_TIME, engine::Transitions::EASE_IN_OUT)
        ->moveTo(x, y)
        .fadeTo(1)
        .setDelay(ON_LEVEL_START_WAIT_TIME)
        .setOnComplete(std::move(onComplete));
}

void SettingsHUD::Delete()
{
    // The stage listener calls into this object and sits on the stage, not on the sprite, so
    // disposing the sprite would not remove it.
    EndStageWatch();
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->removeTweens(mSettingsButton);
    mSettingsButton->removeFromParent();
    mSettingsButton->removeEventListeners();
    mSettingsButton->dispose();
    mSettingsWindowHUD->Delete();
    DisposeSprite();
}

} // namespace MOB
