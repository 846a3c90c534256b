/*
 * Plans the game's device notifications through whichever service the device offers. The service
 * is taken on by resetDefaultLocalNotifications, so until that has run and found a supported one,
 * adding, cancelling and polling do nothing. Each reset wipes the whole schedule and plans the
 * reminders afresh from the current time, so they move ahead with every run. Adding also checks
 * the player's switch, while cancelling works whatever the switch says.
 */
#include "Model/LocalNotificationManager.h"

#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/DeviceData.h"
#include "Common/Utils/RandomSource.h"
#include "Controllers/PlatformUtility.h"
#include "Model/DeviceClock.h"
#include "ZestrelGame.h"
#include "engine/app/Lifecycle.h"

#include <cmath>
#include <ctime>

namespace {

// Today's date plus `days`, at `hour` local time with the minutes and seconds of now.
double ReminderDue(double now, int days, int hour)
{
    const std::time_t seconds = static_cast<std::time_t>(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The day may run past the end of the month, as mktime carries it over: 30 January 14:05:09
    // with 3 days and hour 11 becomes day 33, which is 2 February 11:05:09.
    local.tm_mday += days;
    local.tm_hour = hour;
    // A negative value lets mktime work out whether summer time holds on the target day; keeping
    // today's setting could shift the hour.
    local.tm_isdst = -1;
    return static_cast<double>(std::mktime(&local)) + (now - std::floor(now));
}

// A draw of 0 would stay 0 after rounding up, so it is lifted to 1; 0.42 gives 5.
int OneToTen() { return std::max(1, static_cast<int>(std::ceil(RandomSource::Next() * 10))); }

std::string Text(const LocalNotificationManager::TextFunction& function, int variant, const char* fallback)
{
    return function ? function(variant) : std::string(fallback);
}

} // namespace

LocalNotificationManager::LocalNotificationManager()
{
    if (const auto lifecycle = ZestrelGame::Slots().lifecycle) {
        mLifecycle = lifecycle;
        mActivateListener =
            lifecycle->addEventListener(engine::Lifecycle::ACTIVATE, [this](engine::Event&) { OnActivated(); });
    }
}

LocalNotificationManager::~LocalNotificationManager()
{
    // The listener captures this object, so it must not outlive it; the weak pointer covers a
    // lifecycle that is gone first.
    if (const auto lifecycle = mLifecycle.lock())
        lifecycle->removeEventListener(engine::Lifecycle::ACTIVATE, mActivateListener);
}

bool LocalNotificationManager::NotificationsEnabled()
{
    if (!CommonParameters::EnableLocalNotifications())
        return false;
    const auto stored = DeviceData::getObject(DeviceData::LOCAL_NOTIFICATIONS_OBJECT);
    // Only a stored false counts as off; a missing record or a value of another type leaves
    // notifications on.
    return !(stored.is_object() && stored.contains("enabled") && stored["enabled"].is_boolean() &&
        !stored["enabled"].get<bool>());
}

// Records the choice only; what is already scheduled stays until it is cancelled.
void LocalNotificationManager::StoreNotificationsEnabled(bool enabled)
{
    DeviceData::setObject(DeviceData::LOCAL_NOTIFICATIONS_OBJECT, {{"enabled", enabled}});
}

void LocalNotificationManager::resetDefaultLocalNotifications()
{
    if (!mService) {
        auto service = ILocalNotificationService::ForDevice();
        if (service && service->IsSupported()) {
            service->Setup();
            service->RegisterForNotifications();
            mService = std::move(service);
        }
    }
    if (!mService)
        return;
    // Notifications added under an id of their own go too, so they have to be added again after a
    // reset.
    mService->CancelAll();
    mService->SetBadgeNumber(0);
    const double now = DeviceClock::UnixSeconds();
    for (int index = 0; index < 3; ++index) {
        const int hour = 10 + OneToTen();
        // One variant serves all three texts, so that ticker, body and title match.
        const int variant = OneToTen();
        addLocalNotification(ReminderDue(now, REMINDER_DAYS[index], hour),
            Text(localNotificationTickerTextFunc, variant, "no ticker text"),
            Text(localNotificationBodyTextFunc, variant, "no body"),
            Text(localNotificationTitleTextFunc, variant, "no title"), "Come back" + std::to_string(index));
    }
}

void LocalNotificationManager::addLocalNotification(double due, const std::string& tickerText,
    const std::string& bodyText, const std::string& titleText, const std::string& label, int id)
{
    (void)label;
    if (!mService || !NotificationsEnabled())
        return;
    LocalNotification notification;
    notification.delay = static_cast<long long>(std::trunc(due - DeviceClock::UnixSeconds()));
    // Without an id a notification goes by its delay, so reminders on different days do not
    // replace each other: 3 days less 3 hours gives about 248400.
    notification.id = id != 0 ? id : static_cast<int>(notification.delay);
    notification.tickerText = tickerText;
    notification.title = titleText;
    notification.body = bodyText;
    if (PlatformUtility::isIOS() && *IOS_NOTIFICATION_SOUND_FILE_NAME)
        notification.soundName = IOS_NOTIFICATION_SOUND_FILE_NAME;
    else if (PlatformUtility::isKindleFire() && *KINDLE_NOTIFICATION_SOUND_FILE_NAME)
        notification.soundName = KINDLE_NOTIFICATION_SOUND_FILE_NAME;
    else if (PlatformUtility::isAndroid() && *ANDROID_NOTIFICATION_SOUND_FILE_NAME)
        notification.soundName = ANDROID_NOTIFICATION_SOUND_FILE_NAME;
    notification.alertAction = bodyText;
    notification.actionData = "Some notification data to attach " + titleText + " " + bodyText;
    try {
        mService->Notify(notification);
    } catch (const std::exception&) {
        // The notification is then missing; nothing else depends on it.
    }
}

void LocalNotificationManager::deleteLocalNotification(int id)
{
    if (mService)
        mService->Cancel(id);
}

void LocalNotificationManager::deleteAllLocalNotifications()
{
    if (mService)
        mService->CancelAll();
}

void LocalNotificationManager::Poll()
{
    if (mService)
        mService->Poll();
}

void LocalNotificationManager::OnActivated()
{
    if (mService)
        mService->SetBadgeNumber(0);
}
