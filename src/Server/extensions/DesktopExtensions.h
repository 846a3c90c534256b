#pragma once

#include "Server/extensions/ExtensionContext.h"

#include <string>

// The desktop's stand-ins for the device extensions. The analytics and attribution ones
// deliver to our own collector (CollectorLink) and take nothing while none is named.
class DesktopAnalyticsExtension : public ExtensionContext {
public:
    nlohmann::json call(const std::string& function, const std::vector<nlohmann::json>& arguments) override;

private:
    std::string mApiKey;
    std::string mMode;
    bool mStarted = false;
};

class DesktopAttributionExtension : public ExtensionContext {
public:
    // "reportAppOpen" and "reportAppEvent" answer whether the report was handed over to
    // delivery; the last argument of "reportAppEvent" may be a function told when the
    // collector took it.
    nlohmann::json call(const std::string& function, const std::vector<nlohmann::json>& arguments) override;
};

// The session analytics client: keys, version and switches are kept until "startSession"
// opens a session at the collector under the key of the device's platform, and
// "stopSession" closes it. Calls before a start or after a stop change nothing.
class DesktopSessionAnalyticsExtension : public ExtensionContext {
public:
    nlohmann::json call(const std::string& function, const std::vector<nlohmann::json>& arguments) override;

private:
    std::string mIosKey;
    std::string mAndroidKey;
    std::string mAppVersion;
    bool mLog = false;
    bool mCrashReporting = false;
    std::string mSession;
};

// The device's id (made once and kept in a device record), model, brand and OS version,
// as the chosen device profile reads.
class DesktopIdentityExtension : public ExtensionContext {
public:
    nlohmann::json call(const std::string& function, const std::vector<nlohmann::json>& arguments) override;
    static constexpr const char* ID_RECORD = "deviceIdentityObject";
};
