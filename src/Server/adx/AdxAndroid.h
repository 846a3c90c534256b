/*
 * Declares the attribution client that sits on a device extension context and also counts app
 * opens.
 */
#pragma once

#include "Server/adx/IAdx.h"

#include <memory>

class ExtensionContext;

// The attribution client of every platform: reports pass unchanged to the device's
// attribution client.
class AdxAndroid : public IAdx {
public:
    AdxAndroid();
    void reportAppOpen(const std::string& urlScheme, const std::string& clientId, const std::string& appleId) override;
    void reportAppEvent(const std::string& event, const std::string& data, const std::string& currency,
        const std::string& clientId) override;
    // This override must stay: the base version calls reportAppEvent, which here calls back into
    // this method, so without it the two would recurse endlessly.
    bool reportAppEventHandedOver(const std::string& event, const std::string& data, const std::string& currency,
        const std::string& clientId) override;
    int AppOpenCount() const { return mAppOpens; }

private:
    // Null when the extension is missing.
    std::shared_ptr<ExtensionContext> mClient;
    int mAppOpens = 0;
};
