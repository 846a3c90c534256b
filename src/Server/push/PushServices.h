#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The platforms' push services as the token sources use them. On a desktop each starts as
// the push stand-in's, when there is one; tests and native builds put theirs in here.
namespace PushServices {

// The iOS remote-notification service.
class RemoteNotifications {
public:
    virtual ~RemoteNotifications() = default;
    virtual std::vector<std::string> SupportedStyles() const = 0;
    // Every token the service reports goes to the function.
    virtual void Subscribe(const std::vector<std::string>& styles, std::function<void(const std::string&)> onToken) = 0;
};

// The Android push service.
class AndroidPush {
public:
    struct Events {
        std::function<void()> registered;
        // Unregistered, received, background, foreground and error events: a line to log.
        std::function<void(const std::string&)> other;
    };
    virtual ~AndroidPush() = default;
    // May throw; the caller logs the error and stops.
    virtual void Setup() = 0;
    virtual bool IsSupported() const = 0;
    virtual std::string Version() const = 0;
    virtual void Subscribe(Events events) = 0;
    virtual void Register(const std::string& senderId) = 0;
    virtual std::string DeviceToken() const = 0;
};

// The Kindle messaging extension: calls by name and status events (code, level).
class KindleMessagingExtension {
public:
    virtual ~KindleMessagingExtension() = default;
    virtual void Call(const std::string& function) = 0;
    virtual void OnStatus(std::function<void(const std::string& code, const std::string& level)> listener) = 0;
};

std::shared_ptr<RemoteNotifications>& Ios();
std::shared_ptr<AndroidPush>& Android();
std::shared_ptr<KindleMessagingExtension>& Kindle();

} // namespace PushServices
