/*
 * Shows the web settings buttons, leaving their pictures and switching to SettingsSwitches and
 * setting only their places. A press on the to-menu button goes to the level exit handler. Nothing
 * opens or closes here, so the callbacks run at once.
 */
#include "GamePlay/HUD/WEB/SettingsHUD/SettingsHUD.h"

#include "Common/PopupsBase/SimpleButton.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayHUD_WEB_ResourceGetters.h"
#include "Common/Resources/GamePlayResources.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/HUD/Settings/SettingsSwitches.h"
#include "GamePlay/LevelExitHandler/LevelExitHandler.h"
#include "ZestrelGame.h"

namespace WEB {

SettingsHUD::SettingsHUD()
{
    const auto& hud = *ZestrelGame::GamePlayResourcesInstance()->GamePlayHUD_WEB_ResourceGettersInstance();
    // The handler is looked up at each press, not stored, so a press while there is none does
    // nothing.
    mSwitches = std::make_unique<SettingsSwitches>(SettingsSwitches::TexturesOf(hud), mSprite, [] {
        if (const auto exit = GamePlay::LevelExitHandlerInstance())
            exit->OnQuitPressed();
    });
}

// Defined here because the header only forward-declares SettingsSwitches, and unique_ptr needs the
// full type to destroy it.
SettingsHUD::~SettingsHUD() = default;

void SettingsHUD::CloseSettingsWindow(std::function<void()> onComplete)
{
    if (onComplete)
        onComplete();
}

void SettingsHUD::SetTouchableStatus(bool touchable)
{
    mSprite->setTouchable(touchable);
}

bool SettingsHUD::UserCanPressExit() const
{
    // Reads the button's own flag; SetTouchableStatus writes the sprite's.
    return mSwitches->Get(SettingsSwitches::TO_MENU)->touchable();
}

void SettingsHUD::OnResize()
{
    mSwitches->PlaceToMenu(18, 15);
    mSwitches->PlaceMusic(40, 15);
    mSwitches->PlaceSound(56, 15);
}

void SettingsHUD::OnNormalizeCoords()
{
    CoordinatesNormalization::NormalizeCoords(mSprite);
}

void SettingsHUD::OnShowingLevel(std::function<void()> onComplete)
{
    if (onComplete)
        onComplete();
}

void SettingsHUD::Delete()
{
    mSwitches->Delete();
    DisposeSprite();
}

} // namespace WEB
