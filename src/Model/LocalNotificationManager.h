#pragma once

#include "Model/Notifications/ILocalNotificationService.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Lifecycle;
}

// Schedules and cancels the device's notifications: the three come-back reminders that
// every run pushes a few days ahead, and whatever the lives timer keeps up to date.
class LocalNotificationManager {
public:
    using TextFunction = std::function<std::string(int)>;

    static constexpr const char* IOS_NOTIFICATION_SOUND_FILE_NAME = "";
    static constexpr const char* ANDROID_NOTIFICATION_SOUND_FILE_NAME = "";
    static constexpr const char* KINDLE_NOTIFICATION_SOUND_FILE_NAME = "";
    static constexpr int REMINDER_DAYS[3] = {3, 5, 10};

    LocalNotificationManager();
    ~LocalNotificationManager();
    LocalNotificationManager(const LocalNotificationManager&) = delete;
    LocalNotificationManager& operator=(const LocalNotificationManager&) = delete;

    void resetDefaultLocalNotifications();
    // `due` in Unix seconds.
    void addLocalNotification(double due, const std::string& tickerText, const std::string& bodyText,
        const std::string& titleText, const std::string& label, int id = 0);
    void deleteLocalNotification(int id);
    // Cancels everything scheduled (the notifications switch turned off).
    void deleteAllLocalNotifications();
    // Passes the frame on to a service that shows due notifications itself.
    void Poll();

    // The player's notifications switch: the stored choice of the settings, on when never
    // chosen. Nothing is scheduled while it is off.
    static bool NotificationsEnabled();
    static void StoreNotificationsEnabled(bool enabled);

    TextFunction localNotificationBodyTextFunc;
    TextFunction localNotificationTickerTextFunc;
    TextFunction localNotificationTitleTextFunc;

    const std::shared_ptr<ILocalNotificationService>& notificationManager() const { return mService; }

private:
    void OnActivated();

    std::shared_ptr<ILocalNotificationService> mService;
    std::weak_ptr<engine::Lifecycle> mLifecycle;
    std::uint64_t mActivateListener = 0;
};
