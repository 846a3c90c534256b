#pragma once

#include "Common/Interfaces/HUD/ISettingsHUD.h"
#include "GamePlay/HUD/HUDSpriteChild.h"

#include <functional>
#include <memory>

class SettingsSwitches;

namespace WEB {

// The web settings: the music and sound switches and the to-menu button, always in view
// in the top-left corner of the bush strip.
class SettingsHUD : public HUDSpriteChild<ISettingsHUD> {
public:
    SettingsHUD();
    ~SettingsHUD() override;

    void CloseSettingsWindow(std::function<void()> onComplete) override;
    void SetTouchableStatus(bool touchable) override;
    bool UserCanPressExit() const override;

    void UpdateHUD() override {}
    void OnResize() override;
    void OnNormalizeCoords() override;
    void PrepareForLevelShowing() override {}
    void OnShowingLevel(std::function<void()> onComplete) override;
    void Delete() override;

    const SettingsSwitches& Switches() const { return *mSwitches; }

private:
    std::unique_ptr<SettingsSwitches> mSwitches;
};

} // namespace WEB
