#pragma once

#include <string>

// The install-attribution client.
class IAdx {
public:
    virtual ~IAdx() = default;
    virtual void reportAppOpen(const std::string& urlScheme, const std::string& clientId, const std::string& appleId) = 0;
    virtual void reportAppEvent(const std::string& event, const std::string& data, const std::string& currency,
        const std::string& clientId) = 0;
    // As reportAppEvent; true when the client took the report for delivery.
    virtual bool reportAppEventHandedOver(const std::string& event, const std::string& data, const std::string& currency,
        const std::string& clientId)
    {
        reportAppEvent(event, data, currency, clientId);
        return true;
    }
};
