#pragma once

#include "Server/adx/IAdx.h"

// Attribution reports. No attribution service is reachable from this build: the reports
// are counted and written to the debug output.
class AdxAndroid : public IAdx {
public:
    void reportAppOpen(const std::string& urlScheme, const std::string& clientId, const std::string& appleId) override;
    void reportAppEvent(const std::string& event, const std::string& data, const std::string& currency,
        const std::string& clientId) override;
    int AppOpenCount() const { return mAppOpens; }

private:
    int mAppOpens = 0;
};
