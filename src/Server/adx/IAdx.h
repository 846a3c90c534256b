#pragma once

#include <string>

// The install-attribution client.
class IAdx {
public:
    virtual ~IAdx() = default;
    virtual void reportAppOpen(const std::string& urlScheme, const std::string& clientId, const std::string& appleId) = 0;
    virtual void reportAppEvent(const std::string& event, const std::string& data, const std::string& currency,
        const std::string& clientId) = 0;
};
