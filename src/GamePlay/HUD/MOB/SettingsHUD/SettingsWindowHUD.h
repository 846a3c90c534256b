#pragma once

#include "Common/Interfaces/HUD/IHUD.h"
#include "GamePlay/HUD/HUDSpriteChild.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class DelayedCall;
class Image;
}
class SettingsSwitches;

namespace MOB {

// The phone's settings panel, 150 units deep, just beyond the stage's right edge in
// landscape and its bottom edge in portrait; opening it slides the whole play screen.
class SettingsWindowHUD : public HUDSpriteChild<IHUD> {
public:
    static constexpr double SETTINGS_WINDOW_WIDTH = 150;
    static constexpr double SLIDE_TIME = 0.4;

    SettingsWindowHUD();
    ~SettingsWindowHUD() override;

    bool IsShowed() const { return mIsShowed; }
    void Show(std::function<void()> onComplete);
    void Hide(std::function<void()> onComplete);

    void UpdateHUD() override {}
    void PrepareForLevelShowing() override {}
    void OnShowingLevel(std::function<void()> onComplete) override;
    void OnResize() override;
    void OnNormalizeCoords() override;
    void Delete() override;

    const SettingsSwitches& Switches() const { return *mSwitches; }
    const std::shared_ptr<engine::Image>& Logo() const { return mLogoImage; }
    // Where the play screen stands while the panel is open.
    static void OpenOffset(double& x, double& y);

private:
    void UpdateContentLayout();
    void StartLogoAnimation();
    void StopLogoAnimation();

    std::shared_ptr<engine::DisplayObjectContainer> mBackGroundImageContainer;
    std::shared_ptr<engine::Image> mBackGroundImage;
    std::shared_ptr<engine::Image> mLogoImage;
    std::shared_ptr<engine::DelayedCall> mLogoAnimationDelayedCall;
    std::unique_ptr<SettingsSwitches> mSwitches;
    std::vector<std::shared_ptr<engine::Image>> mWoodBkImages;
    std::vector<std::shared_ptr<engine::Image>> mGreenWoodBorderImages;
    bool mIsShowed = false;
    double mLogoRestY = 0;
};

} // namespace MOB
