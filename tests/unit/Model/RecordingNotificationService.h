/*
 * Stands in for the device's notification service, so tests can see which notifications remain
 * scheduled and which calls led there. The service updates its list and its call log together, and
 * the scope object makes it the one the factory hands out until the scope ends.
 */
#pragma once

#include "Model/Notifications/ILocalNotificationService.h"

#include <memory>
#include <string>
#include <vector>

// A notification service that keeps what it was asked: the scheduled notifications by id
// and every call in order.
class RecordingNotificationService : public ILocalNotificationService {
public:
    bool IsSupported() const override { return true; }
    void Setup() override { calls.push_back("setup"); }
    void RegisterForNotifications() override {}
    void CancelAll() override
    {
        calls.push_back("cancelAll");
        scheduled.clear();
    }
    void Cancel(int id) override
    {
        calls.push_back("cancel " + std::to_string(id));
        std::erase_if(scheduled, [id](const LocalNotification& n) { return n.id == id; });
    }
    void Notify(const LocalNotification& notification) override
    {
        calls.push_back("notify " + std::to_string(notification.id));
        // Cancel drops an earlier notification with the same id, so a repeat replaces it. Cancel
        // also logs itself, and pop_back takes that entry off again to leave just the notify line.
        Cancel(notification.id);
        calls.pop_back();
        scheduled.push_back(notification);
    }
    void SetBadgeNumber(int number) override { badge = number; }

    const LocalNotification* Find(int id) const
    {
        for (const auto& n : scheduled)
            if (n.id == id)
                return &n;
        return nullptr;
    }

    std::vector<LocalNotification> scheduled;
    std::vector<std::string> calls;
    int badge = -1;
};

// Installs one recording service as the device's for the scope.
struct RecordingServiceScope {
    RecordingServiceScope()
    {
        // The lambda keeps its own shared pointer, so each request gets the same recorder.
        ILocalNotificationService::SetFactory([service = service] { return service; });
    }
    ~RecordingServiceScope() { ILocalNotificationService::SetFactory(nullptr); }
    std::shared_ptr<RecordingNotificationService> service = std::make_shared<RecordingNotificationService>();
};
