#pragma once

#include "Model/Notifications/LocalNotification.h"

#include <functional>
#include <memory>

// The device's local-notification service, as the game uses it.
class ILocalNotificationService {
public:
    virtual ~ILocalNotificationService() = default;

    virtual bool IsSupported() const = 0;
    virtual void Setup() = 0;
    virtual void RegisterForNotifications() = 0;
    virtual void CancelAll() = 0;
    virtual void Cancel(int id) = 0;
    // May throw; the caller ignores the error.
    virtual void Notify(const LocalNotification& notification) = 0;
    virtual void SetBadgeNumber(int number) = 0;
    // Called every frame: a service that shows due notifications itself does it here.
    virtual void Poll() {}

    // The service of this device: the desktop's where it has one, or none. Tests put
    // their own in its place.
    using Factory = std::function<std::shared_ptr<ILocalNotificationService>()>;
    static std::shared_ptr<ILocalNotificationService> ForDevice();
    static void SetFactory(Factory factory);
};
