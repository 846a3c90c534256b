/*
 * Builds the settings panel and shows it by moving the game screen instead of the panel. The panel
 * stands just outside the visible stage, to the right in landscape and below in portrait, and the
 * transition shifts the screen by the panel's width to bring it into view. Show, Hide and OnResize
 * agree on that shift, and OpenOffset computes it for the open state. Layout is skipped while the
 * panel is closed, so Show raises the flag first, then lays out and starts the logo.
 */
#include "GamePlay/HUD/MOB/SettingsHUD/SettingsWindowHUD.h"

#include "Common/Constants/CommonConstants.h"
#include "Common/GameOptions/VisibleStage.h"
#include "Common/PopupsBase/SimpleButton.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayHUD_MOB_ResourceGetters.h"
#include "Common/Resources/GamePlayResources.h"
#include "Common/Resources/PopupAssetsResources.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/ImageRoutines.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/GamePlayTransition.h"
#include "GamePlay/HUD/Settings/SettingsSwitches.h"
#include "GamePlay/LevelExitHandler/LevelExitHandler.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/anim/DelayedCall.h"
#include "engine/anim/Transitions.h"
#include "engine/display/Image.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <numbers>

namespace MOB {

namespace {

// How far above its resting place the logo starts before it drops in.
constexpr double LOGO_DROP = 100;
// The largest scale the logo gets; it is made smaller where the room is too tight.
constexpr float LOGO_SCALE = 0.7f;
constexpr float LOGO_MARGIN = 10;
constexpr double PORTRAIT_BUTTONS_Y = 120;

} // namespace

SettingsWindowHUD::SettingsWindowHUD()
    : mBackGroundImageContainer(std::make_shared<engine::DisplayObjectContainer>())
{
    const auto& hud = *ZestrelGame::GamePlayResourcesInstance()->GamePlayHUD_MOB_ResourceGettersInstance();
    mBackGroundImage = ImageRoutines::NewDefaultImage(hud.SettingsPanelGradient_Texture(), false);
    mBackGroundImage->setSmoothing(false);
    mBackGroundImageContainer->addChild(mBackGroundImage);
    const auto wood = hud.SettingsPanelWood_Texture();
    const auto border = hud.SettingsPanelGreenWood_Texture();
    // The tiles are laid once at a fixed length, whatever the orientation, because portrait turns
    // the whole container instead of tiling again.
    const double length = CommonConstants::STAGE_LD_SIZE;
    for (double x = 0; x < SETTINGS_WINDOW_WIDTH; x += wood->frameWidth()) {
        // Rows overlap by half a unit so that no seam shows between them: tiles 64 high start at
        // 0, 63.5 and 127. A tile must be higher than 0.5, or the loop would not advance.
        for (double y = 0; y < length; y += wood->frameHeight() - 0.5) {
            auto tile = ImageRoutines::NewDefaultImage(wood, false);
            tile->setX(static_cast<float>(x));
            tile->setY(static_cast<float>(y));
            mBackGroundImageContainer->addChild(tile);
            mWoodBkImages.push_back(std::move(tile));
        }
    }
    for (double y = 0; y < length; y += border->frameHeight() - 0.5) {
        auto tile = ImageRoutines::NewDefaultImage(border, false);
        // The border sticks out 2 units over the side that faces the game, which is the left in
        // landscape and the top once the container is turned.
        tile->setX(-2);
        tile->setY(static_cast<float>(y));
        mBackGroundImageContainer->addChild(tile);
        mGreenWoodBorderImages.push_back(std::move(tile));
    }
    mSprite->addChild(mBackGroundImageContainer);
    // The logo is optional: without the popup assets or the texture, mLogoImage stays null, and
    // the later code tests for that.
    if (const auto popupAssets = ZestrelGame::PopupAssetsResourcesInstance()) {
        if (const auto logo = popupAssets->GetTexture("menu_logo")) {
            mLogoImage = ImageRoutines::NewDefaultImage(logo);
            mSprite->addChild(mLogoImage);
        }
    }
    // The callback captures nothing and looks up the exit handler when pressed, so it does nothing
    // if there is none at that time.
    mSwitches = std::make_unique<SettingsSwitches>(SettingsSwitches::TexturesOf(hud), mSprite, [] {
        if (const auto exit = GamePlay::LevelExitHandlerInstance())
            exit->OnQuitPressed();
    });
}

// Defined here because destroying the unique_ptr needs the complete SettingsSwitches type, which
// this file includes.
SettingsWindowHUD::~SettingsWindowHUD() = default;

// Gives the position of the game screen while the panel is open. Both values are zero or negative:
// the screen moves left to uncover a panel on the right, or up to uncover one below.
void SettingsWindowHUD::OpenOffset(double& x, double& y)
{
    const bool landscape = VisibleStage::IsLandscape();
    x = landscape ? -SETTINGS_WINDOW_WIDTH : 0;
    y = landscape ? 0 : -SETTINGS_WINDOW_WIDTH;
}

void SettingsWindowHUD::Show(std::function<void()> onComplete)
{
    mIsShowed = true;
    double x = 0;
    double y = 0;
    OpenOffset(x, y);
    if (const auto transition = GamePlay::GamePlayTransitionInstance())
        transition->StartTransition(x, y, SLIDE_TIME, engine::Transitions::EASE_IN_OUT, std::move(onComplete));
    else if (onComplete)
        onComplete();
    // The order counts: the layout returns early unless the flag is set, and the logo animation
    // needs the resting height that the layout computes.
    UpdateContentLayout();
    StartLogoAnimation();
}

void SettingsWindowHUD::Hide(std::function<void()> onComplete)
{
    // The old state is kept because the flag is cleared before it is tested. A panel that was not
    // open, or a game without a transition, gets its callback at once with no slide.
    const bool wasShowed = mIsShowed;
    mIsShowed = false;
    const auto transition = GamePlay::GamePlayTransitionInstance();
    if (wasShowed && transition) {
        transition->StartTransition(0, 0, SLIDE_TIME, engine::Transitions::EASE_IN_OUT, std::move(onComplete));
        return;
    }
    if (onComplete)
        onComplete();
}

// The panel has no entry of its own at level start, so it reports completion immediately.
void SettingsWindowHUD::OnShowingLevel(std::function<void()> onComplete)
{
    if (onComplete)
        onComplete();
}

void SettingsWindowHUD::StopLogoAnimation()
{
    if (!mLogoImage)
        return;
    // Both stages of the animation must go, the running tween and the call still waiting to start
    // one. Otherwise the logo would be moved again after it is set to rest below.
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->removeTweens(mLogoImage);
    if (mLogoAnimationDelayedCall)
        mLogoAnimationDelayedCall->cancel();
    mLogoImage->setY(static_cast<float>(mLogoRestY));
}

void SettingsWindowHUD::StartLogoAnimation()
{
    StopLogoAnimation();
    if (!mLogoImage || !VisibleStage::IsLandscape())
        return;
    // With a resting y of 45 the logo waits at -55, drops after 0.3 seconds and settles 0.6
    // seconds later. Portrait has returned by now, so there the logo simply stands in place.
    mLogoImage->setY(static_cast<float>(mLogoRestY - LOGO_DROP));
    const auto clock = ZestrelGame::GamePlayJuggler();
    // The delayed call gets a weak pointer and a copy of the height, so it neither uses this
    // object nor keeps the logo alive.
    std::weak_ptr<engine::Image> weakLogo = mLogoImage;
    const double restY = mLogoRestY;
    mLogoAnimationDelayedCall = clock->delayCall(
        [weakLogo, restY] {
            const auto logo = weakLogo.lock();
            const auto juggler = ZestrelGame::GamePlayJuggler();
            if (logo && juggler)
                juggler->tween(logo, 0.6, engine::Transitions::EASE_OUT_ELASTIC)->animate("y", restY);
        },
        0.3);
}

void SettingsWindowHUD::UpdateContentLayout()
{
    if (!mIsShowed)
        return;
    // Stopped before the resting height changes, because a pending drop holds the old value. After
    // a resize the logo therefore stands still at its new place.
    StopLogoAnimation();
    const bool landscape = VisibleStage::IsLandscape();
    const auto width = static_cast<float>(VisibleStage::Width());
    const auto height = static_cast<float>(VisibleStage::Height());
    const auto panel = static_cast<float>(SETTINGS_WINDOW_WIDTH);
    // The sprite's origin lies exactly on the right or bottom edge of the stage, so nothing but
    // the shift of the game screen brings the panel into view.
    mSprite->setX(landscape ? width : 0);
    mSprite->setY(landscape ? 0 : height);
    // In portrait the container is turned a quarter turn about its origin, which goes to the right
    // end: its length then runs left across the stage and its width runs down. That is why the
    // gradient's height is the stage width there.
    mBackGroundImageContainer->setX(landscape ? 0 : width);
    mBackGroundImageContainer->setY(0);
    mBackGroundImageContainer->setRotation(landscape ? 0 : static_cast<float>(std::numbers::pi / 2));
    mBackGroundImage->setWidth(panel);
    mBackGroundImage->setHeight(landscape ? height : width);
    const float across = landscape ? panel / 2 : width / 2;
    const auto& sound = *mSwitches->Get(SettingsSwitches::SOUND_ON);
    const auto& music = *mSwitches->Get(SettingsSwitches::MUSIC_ON);
    const auto& toMenu = *mSwitches->Get(SettingsSwitches::TO_MENU);
    if (mLogoImage) {
        // In landscape the logo fits across the panel; in portrait the button row stands
        // 120 units down the panel, so the logo ends a margin above it and no button covers
        // its ribbon.
        const auto& texture = mLogoImage->texture();
        const float natural = texture ? (landscape ? texture->frameWidth() : texture->frameHeight()) : 0.0f;
        const float room = landscape ? panel - 2 * LOGO_MARGIN
                                     : static_cast<float>(PORTRAIT_BUTTONS_Y) - music.height() / 2 - 2 * LOGO_MARGIN;
        // In portrait, with a music button 50 high, the room is 120 - 25 - 20 = 75. A logo 150
        // high is scaled by 0.5 and ends at 85, 10 above the buttons' top at 95. A missing texture
        // gives a size of 0, which takes the default scale and avoids dividing by it.
        mLogoImage->setScale(natural <= 0 ? LOGO_SCALE : std::min(LOGO_SCALE, room / natural));
        mLogoRestY = mLogoImage->height() / 2 + LOGO_MARGIN;
        mLogoImage->setX(across);
        mLogoImage->setY(static_cast<float>(mLogoRestY));
    }
    if (landscape) {
        // A column around the middle: at a height of 400 with buttons 50 high, the centres are at
        // 190, 250 and 325.
        mSwitches->PlaceSound(across, height / 2 - sound.height() / 2 + 15);
        mSwitches->PlaceMusic(across, height / 2 + music.height() / 2 + 25);
        mSwitches->PlaceToMenu(across, height / 2 + 2 * toMenu.height() + 25);
    } else {
        // One row, from left to right to-menu, music, sound: on a stage 320 wide with buttons 50
        // wide, the centres are at x = 80, 170 and 230.
        mSwitches->PlaceSound(width / 2 + sound.width() / 2 + 45, PORTRAIT_BUTTONS_Y);
        mSwitches->PlaceMusic(width / 2 - music.width() / 2 + 35, PORTRAIT_BUTTONS_Y);
        mSwitches->PlaceToMenu(width / 2 - 1.5 * toMenu.width() - 5, PORTRAIT_BUTTONS_Y);
    }
}

void SettingsWindowHUD::OnResize()
{
    if (!mIsShowed)
        return;
    UpdateContentLayout();
    double x = 0;
    double y = 0;
    OpenOffset(x, y);
    // The screen is set directly, without a slide. Turning the device changes the axis of the
    // shift, so the old offset would leave the panel out of view.
    if (auto* screen = GamePlay::Instance()) {
        screen->X(x);
        screen->Y(y);
    }
}

void SettingsWindowHUD::OnNormalizeCoords()
{
    if (!mIsShowed)
        return;
    CoordinatesNormalization::NormalizeCoords(mSprite);
    CoordinatesNormalization::NormalizeCoords(mBackGroundImage);
    mSwitches->OnNormalizeCoords();
}

void SettingsWindowHUD::Delete()
{
    // The logo's animation is stopped while the logo and its delayed call still exist.
    StopLogoAnimation();
    mLogoAnimationDelayedCall.reset();
    if (mSwitches)
        mSwitches->Delete();
    // These vectors hold second references to tiles that are also children of the container, so
    // both have to let go of them.
    mWoodBkImages.clear();
    mGreenWoodBorderImages.clear();
    mBackGroundImageContainer->removeChildren(true);
    DisposeSprite();
}

} // namespace MOB
