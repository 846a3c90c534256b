/*
 * Lets the player switch local notifications and gives access to hidden diagnostics through
 * repeated taps. ReInitPopup brings the switch and the hidden text in line with the stored data on
 * each show, while a change of the switch is stored at once and then applied to the scheduled
 * notifications. The time of the "lives full" notification is worked out from the locally stored
 * copy of the user record. Taps on a transparent area are filtered by the listener set in Build
 * and counted in onTriggerTouch.
 */
#include "Common/PopupLibrary/System/Settings.h"

#include "Common/Constants/CommonConstants.h"
#include "Common/GameOptions/DeviceData.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Common/PopupLibrary/Components/ZestrelToggleSwitch.h"
#include "Common/PopupLibrary/Notices/ConfirmationParts.h"
#include "Common/PopupLibrary/PopupId.h"
#include "Common/PopupLibrary/PopupRoutines.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/PopupsBase/PopupCloseButtonParams.h"
#include "Common/Utils/TextFieldRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "Model/DeviceClock.h"
#include "Model/GameDates.h"
#include "Model/LifeTimer.h"
#include "Model/LocalNotificationManager.h"
#include "Server/ServerEnvelope.h"
#include "ZestrelGame.h"
#include "engine/display/Quad.h"
#include "engine/input/TouchEvent.h"
#include "engine/platform/ApplicationDescriptor.h"
#include "engine/text/TextField.h"

#include <cmath>

using json = nlohmann::json;

namespace {

constexpr float WIDTH = 260;
constexpr float HEIGHT = 180;

std::string AppVersion()
{
    // A version that cannot be read must not stop the popup from being shown, so a failure becomes
    // a question mark in the text.
    try {
        return engine::ApplicationDescriptor::current().version();
    } catch (const std::exception&) {
        return "?";
    }
}

} // namespace

Settings::Settings()
    : CommonPopupBase(WIDTH, HEIGHT,
          PopupCloseButtonParams(
              [] {
                  if (const auto popups = ZestrelGame::PopupsManagerInstance())
                      popups->HidePopup(PopupId::SETTINGS_POPUP);
              },
              "wooden_close_button_0", "wooden_close_button_1", "wooden_close_button_2", -28, 28))
{
}

void Settings::Build()
{
    CommonPopupBase::Build();
    header_overflow = 27;
    ConfirmationParts::AddHeader(*this, WIDTH, "SettingsPopup/title", 20, mTitle);
    auto label = PopupRoutines::NewText(140, 30, UtilFunctions::GetTranslatedString("SettingsPopup/localNotificationsLabel"),
        16, 0x774113, 0xEEA74B, false, engine::HAlign::Left);
    label->setX(24);
    label->setY(52);
    TextFieldRoutines::RegisterTextField(label, "SettingsPopup/localNotificationsLabel");
    addChild(label);
    toggle_switch = ZestrelToggleSwitch::Create();
    toggle_switch->setX(WIDTH - 24 - toggle_switch->width());
    // Centres the switch on y = 67, the middle of the label, which starts at 52 and is 30 high.
    toggle_switch->setY(67 - toggle_switch->height() / 2);
    toggle_switch->OnChange([this](const std::string&) { LocalNotificationToggleChangeHandler(); });
    addChild(toggle_switch);

    const float areaX = (WIDTH - TAP_AREA_WIDTH) / 2;
    app_description = PopupRoutines::NewText(TAP_AREA_WIDTH, TAP_AREA_HEIGHT + 30, "", 8, 0x774113, 0xEEA74B, false,
        engine::HAlign::Center, engine::VAlign::Top);
    app_description->setX(areaX);
    app_description->setY(100);
    app_description->setVisible(false);
    addChild(app_description);
    mTapArea = engine::Quad::create(TAP_AREA_WIDTH, TAP_AREA_HEIGHT, 0xFFFFFF);
    // Transparent through alpha and added after the description, so the area lies over the text
    // without covering it up.
    mTapArea->setAlpha(0);
    mTapArea->setX(areaX);
    mTapArea->setY(100);
    // The quad owns this listener, so a shared pointer to the quad inside it would be a cycle and
    // keep the quad alive.
    std::weak_ptr<engine::Quad> area = mTapArea;
    mTapArea->addEventListener(engine::Event::TOUCH, [this, area](engine::Event& event) {
        const auto target = area.lock();
        if (!target)
            return;
        // Counts the touches on the whole screen, leaving out a hovering pointer. With several,
        // `single` is merely the last one, which does no harm because onTriggerTouch rejects any
        // count but 1.
        int count = 0;
        std::shared_ptr<engine::Touch> single;
        for (const auto& touch : static_cast<engine::TouchEvent&>(event).allTouches())
            if (touch->phase() != engine::TouchPhase::Hover) {
                ++count;
                single = touch;
            }
        if (single)
            onTriggerTouch(count, single->phase() == engine::TouchPhase::Ended);
    });
    addChild(mTapArea);
    AlignToStageCenter();
}

// Gives the stored "properties" of the current user, or a null json when the record is missing or
// has another shape. Callers therefore need just one is_object test.
json Settings::UserMirror()
{
    const json mirror =
        DeviceData::getObject(DeviceData::USER_INFO_SHARED_OBJECT + GameDates::getInstance()->current_user_id);
    return mirror.is_object() && mirror.contains("properties") && mirror["properties"].is_object()
        ? mirror["properties"]
        : json(nullptr);
}

std::string Settings::AppDescription(bool developerBuild, const std::string& version, const json& userMirror,
    const std::string& notes)
{
    std::string text = "Application version: " + version;
    if (!developerBuild)
        return text;
    // A missing tag and one that is not a string read the same, which also avoids the exception
    // get would throw on a wrong type.
    const std::string tag = userMirror.is_object() && userMirror.contains("audienceTag") &&
            userMirror["audienceTag"].is_string()
        ? userMirror["audienceTag"].get<std::string>()
        : "Not available";
    return text + "\nAudience tag: " + tag + "\n" + notes;
}

void Settings::ReInitPopup(const PopupArgs&)
{
    json stored = DeviceData::getObject(DeviceData::LOCAL_NOTIFICATIONS_OBJECT);
    // With no stored choice notifications count as on, and that default is written down, so later
    // readers find a record.
    if (!stored.is_object() || !stored.contains("enabled")) {
        LocalNotificationManager::StoreNotificationsEnabled(true);
        stored = DeviceData::getObject(DeviceData::LOCAL_NOTIFICATIONS_OBJECT);
    }
    // Only an explicit boolean false switches off; a null, a number or a text under "enabled"
    // counts as on.
    const bool enabled = !(stored.is_object() && stored["enabled"].is_boolean() && !stored["enabled"].get<bool>());
    if (toggle_switch) {
        if (enabled)
            toggle_switch->TurnOn(false);
        else
            toggle_switch->TurnOff(false);
    }
    // Refreshed on each show even while hidden, so the notes are current when the taps reveal
    // them.
    if (app_description)
        app_description->setText(
            AppDescription(developer_build, AppVersion(), UserMirror(), MenuParameters::debug_string));
}

long long Settings::LivesFullDelay(const json& mirror, double now)
{
    if (!mirror.is_object())
        return -1;
    // Read as the user record is read: whole numbers, from numbers or their texts.
    const long long lives = ServerEnvelope::Whole(mirror, "lives");
    // Example for the steps below, with 1800-second refills: 2 of 5 lives and 2000 seconds since
    // timeact give one refilled life and 200 seconds into the next. The result is 1600 + 1 * 1800
    // = 3400 seconds.
    const long long total = ServerEnvelope::Whole(mirror, "totalLives", 5);
    if (lives >= total)
        return -1;
    const double elapsed = std::round(now) - ServerEnvelope::Number(mirror, "timeact");
    // The divisors make 1800 seconds, so REFILL_SECONDS has to stay equal to that. Rounding down
    // also suits a timeact in the future: at -100 seconds it gives -1 life and 1700 seconds into
    // the next, and the sum still comes out right.
    const auto refilled = static_cast<long long>(std::floor(elapsed / 60 / 30));
    const double intoNext = elapsed - static_cast<double>(refilled) * LifeTimer::REFILL_SECONDS;
    if (lives + refilled >= total)
        return -1;
    return static_cast<long long>((LifeTimer::REFILL_SECONDS - intoNext) +
        static_cast<double>(total - (lives + refilled) - 1) * LifeTimer::REFILL_SECONDS);
}

void Settings::LocalNotificationToggleChangeHandler()
{
    // The choice is read from the switch itself; without a switch it counts as off.
    const bool on = toggle_switch && toggle_switch->State() == ZestrelToggleSwitch::STATE_ON;
    LocalNotificationManager::StoreNotificationsEnabled(on);
    LocalNotificationManager& notifications = GameDates::getInstance()->LifeTimerInstance()->Notifications();
    if (!on) {
        // Off silences every notification of the game, the reminders too.
        notifications.deleteAllLocalNotifications();
        return;
    }
    notifications.resetDefaultLocalNotifications();
    const double now = DeviceClock::UnixSeconds();
    const long long delay = LivesFullDelay(UserMirror(), now);
    if (delay < 0)
        return;
    // Rounds `now` as LivesFullDelay does, so the moment is built from the same second the delay
    // was counted from.
    notifications.addLocalNotification(std::round(now) + static_cast<double>(delay),
        UtilFunctions::GetTranslatedString("LocalNotifications/tickerLifeFull"),
        UtilFunctions::GetTranslatedString("LocalNotifications/bodyLifeFull"),
        UtilFunctions::GetTranslatedString("LocalNotifications/titleLifeFull"), "", LifeTimer::LIFE_FULL_NOTIFICATION_ID);
}

// The fifth tap reveals the description, the tenth opens the debug log in a developer build. The
// count is not reset by a new show, so taps add up across shows.
void Settings::onTriggerTouch(int touchesOnScreen, bool ended)
{
    if (touchesOnScreen != 1 || !ended)
        return;
    ++touch_count;
    if (touch_count >= 5 && app_description)
        app_description->setVisible(true);
    if (touch_count >= 10) {
        // Reset before the build check, so in either build the next round takes ten taps again.
        touch_count = 0;
        // A release build shows the version only; its diagnostics stay closed.
        if (!developer_build)
            return;
        if (const auto popups = ZestrelGame::PopupsManagerInstance())
            popups->ShowPopup(PopupId::DEBUG_LOG_POPUP);
    }
}

void Settings::OnCloseButtonClicked()
{
    if (const auto popups = ZestrelGame::PopupsManagerInstance())
        popups->HidePopup(PopupId::SETTINGS_POPUP);
}
