/*
 * Declares the settings button and the window it opens as one HUD part. The window object exists
 * for as long as this part does and is attached to the sprite while it is in use. The stage
 * pointer and the listener id form a pair that StartStageWatch sets and EndStageWatch clears.
 */
#pragma once

#include "Common/Interfaces/HUD/ISettingsHUD.h"
#include "GamePlay/HUD/HUDSpriteChild.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {
class Stage;
class TouchEvent;
}
class SimpleButton;

namespace MOB {

class SettingsWindowHUD;

// The phone's settings button in a bottom corner and the panel it opens. While the panel
// is open, a touch that ends anywhere outside the settings closes it.
class SettingsHUD : public HUDSpriteChild<ISettingsHUD> {
public:
    static constexpr double ON_LEVEL_START_SHOW_TIME = 0.5;
    static constexpr double ON_LEVEL_START_WAIT_TIME = 0.9;
    static constexpr double EDGE_GAP = 7;

    SettingsHUD();

    void CloseSettingsWindow(std::function<void()> onComplete) override;
    void SetTouchableStatus(bool touchable) override;
    bool UserCanPressExit() const override;

    void UpdateHUD() override;
    void OnResize() override;
    void OnNormalizeCoords() override;
    void PrepareForLevelShowing() override;
    void OnShowingLevel(std::function<void()> onComplete) override;
    void Delete() override;

    const std::shared_ptr<SimpleButton>& Button() const { return mSettingsButton; }
    const std::shared_ptr<SettingsWindowHUD>& Window() const { return mSettingsWindowHUD; }
    bool IsWatchingStage() const { return mStageListener != 0; }

private:
    void OnSettingsButtonTapped();
    void LayoutButton();
    void StartStageWatch();
    void EndStageWatch();
    void OnStageTouch(engine::TouchEvent& event);
    // Static because it works on the current game's field and boosters and touches no member.
    static void SetPlayTouchable(bool touchable);

    std::shared_ptr<SimpleButton> mSettingsButton;
    std::shared_ptr<SettingsWindowHUD> mSettingsWindowHUD;
    // Weak, so that watching a stage does not prolong its life.
    std::weak_ptr<engine::Stage> mWatchedStage;
    // The id needed to remove the touch listener; 0 means that no stage is being watched.
    std::uint64_t mStageListener = 0;
};

} // namespace MOB
