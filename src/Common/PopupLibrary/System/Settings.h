#pragma once

#include "Common/Constants/CommonConstants.h"
#include "Common/PopupsBase/CommonPopupBase.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace engine {
class Quad;
class TextField;
}
class ZestrelToggleSwitch;

// The settings: local notifications on or off, and, hidden under the switch, the notes a
// developer reads (five taps) and the debug log (ten taps).
class Settings : public CommonPopupBase {
public:
    static constexpr float TAP_AREA_WIDTH = 222;
    static constexpr float TAP_AREA_HEIGHT = 40;

    Settings();
    void Build() override;
    void ReInitPopup(const PopupArgs& args) override;
    void OnCloseButtonClicked();

    // The switch changed by the player.
    void LocalNotificationToggleChangeHandler();
    // One touch event of the tap area: the number of touches on the screen and whether
    // the one touch has ended.
    void onTriggerTouch(int touchesOnScreen, bool ended);

    // Seconds until the last missing life of the user mirror is back, counted from `now`
    // (Unix seconds); -1 when no life is missing by then or there is no mirror.
    static long long LivesFullDelay(const nlohmann::json& userMirror, double now);
    // The hidden text: the version everywhere; the audience tag and the registration notes
    // only in a developer build.
    static std::string AppDescription(bool developerBuild, const std::string& version,
        const nlohmann::json& userMirror, const std::string& notes);

    const std::shared_ptr<ZestrelToggleSwitch>& ToggleSwitch() const { return toggle_switch; }
    const std::shared_ptr<engine::TextField>& Description() const { return app_description; }
    const std::shared_ptr<engine::Quad>& TapArea() const { return mTapArea; }
    int TouchCount() const { return touch_count; }
    // The developer reads and the debug log belong to developer builds; tests switch it.
    void SetDeveloperBuild(bool on) { developer_build = on; }

private:
    static nlohmann::json UserMirror();

    std::shared_ptr<ZestrelToggleSwitch> toggle_switch;
    std::shared_ptr<engine::TextField> app_description;
    std::shared_ptr<engine::TextField> mTitle;
    std::shared_ptr<engine::Quad> mTapArea;
    int touch_count = 0;
    bool developer_build = CommonConstants::DEVELOPER_BUILD;
};
