#pragma once

#include "Common/Interfaces/HUD/ISettingsHUD.h"
#include "GamePlay/HUD/HUDPart.h"

// The in-level settings: nothing to open yet, so closing calls back at once.
class SettingsHUD : public HUDPartOf<ISettingsHUD> {
public:
    // No button is drawn yet, so there is no plate either.
    SettingsHUD();
    void OnResize() override {}
    void UpdateHUD() override {}
    void CloseSettingsWindow(std::function<void()> onComplete) override
    {
        if (onComplete)
            onComplete();
    }
    void SetTouchableStatus(bool touchable) override;
    bool UserCanPressExit() const override { return true; }
};
