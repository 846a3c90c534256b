#pragma once

#include "Model/Notifications/ILocalNotificationService.h"

#include "engine/core/MainThreadPoll.h"

#include <nlohmann/json.hpp>

#include <memory>

#include <string>

// Local notifications on a desktop: the scheduled ones are kept with their due times (Unix
// seconds) in a device record, so they outlive the program, and each is handed to the
// desktop's notification service over the session bus when it comes due while the game runs,
// in the foreground or not.
class DesktopNotificationService : public ILocalNotificationService {
public:
    static constexpr const char* SCHEDULE_RECORD = "scheduledNotificationsObject";
    static constexpr const char* APP_NAME = "Zestrel";
    DesktopNotificationService() = default;
    // Its poller points back at it.
    DesktopNotificationService(const DesktopNotificationService&) = delete;
    DesktopNotificationService& operator=(const DesktopNotificationService&) = delete;
    // A notification that the desktop refused is tried again after this many seconds.
    static constexpr double RETRY_SECONDS = 60;

    bool IsSupported() const override;
    void Setup() override;
    void RegisterForNotifications() override {}
    void CancelAll() override;
    void Cancel(int id) override;
    void Notify(const LocalNotification& notification) override;
    void SetBadgeNumber(int number) override { mBadge = number; }
    void Poll() override;

    int BadgeNumber() const { return mBadge; }
    // The entries waiting, as stored: {id, due, ticker, title, body, data}.
    nlohmann::json Scheduled() const;

private:
    void Store(const nlohmann::json& list);
    void Remember();
    // False when the desktop's service could not be reached.
    bool Show(const nlohmann::json& entry);

    int mBadge = 0;
    double mRetryAt = 0;
    bool mReady = false;
    nlohmann::json mList = nlohmann::json::array();
    double mNextDue = 0;
    // Polled by the main loop even while the game is in the background and draws no frames:
    // a notification is due at its time, as a phone's would be.
    class Poller : public engine::Pollable {
    public:
        explicit Poller(DesktopNotificationService& service) : mService(service) {}
        void poll() override { mService.Poll(); }

    private:
        DesktopNotificationService& mService;
    };
    std::shared_ptr<Poller> mPoller;
};
