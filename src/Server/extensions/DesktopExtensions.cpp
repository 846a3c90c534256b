/*
 * Answers the device extensions' function names on the desktop. The analytics, attribution and
 * session classes turn calls into records for the shared CollectorLink, which they look up at each
 * call, so a link set later is picked up. The identity class needs no collector: it answers from
 * the device profile and a stored id. Function names that a class does not know change nothing.
 */
#include "Server/extensions/DesktopExtensions.h"

#include "Common/GameOptions/DeviceData.h"
#include "Server/extensions/CollectorLink.h"
#include "engine/platform/DeviceProfile.h"

namespace {

// Tolerant argument reader: a missing argument or one that is not a string reads as empty, so
// short argument lists are fine.
std::string Text(const std::vector<nlohmann::json>& arguments, std::size_t i)
{
    return i < arguments.size() && arguments[i].is_string() ? arguments[i].get<std::string>() : std::string();
}

} // namespace

nlohmann::json DesktopAnalyticsExtension::call(const std::string& function, const std::vector<nlohmann::json>& arguments)
{
    // The session functions come before the link check below, so the mode and the started state
    // are kept even while there is no collector.
    if (function == "createSession") {
        mApiKey = Text(arguments, 0);
        mMode = Text(arguments, 1);
        return nullptr;
    }
    if (function == "startSession") {
        mStarted = true;
        return nullptr;
    }
    if (function == "stopSession") {
        mStarted = false;
        return nullptr;
    }
    const auto link = CollectorLink::Shared();
    // Events outside a started session, or without a link, are dropped and not held for later.
    if (!mStarted || !link)
        return nullptr;
    if (function == "customEvent") {
        // The extra data travels as the JSON text the game handed over.
        link->Send({{"channel", "mobile"}, {"mode", mMode}, {"n", Text(arguments, 0)}, {"st1", Text(arguments, 1)},
            {"st2", Text(arguments, 2)}, {"st3", Text(arguments, 3)}, {"l", Text(arguments, 4)}, {"v", Text(arguments, 5)},
            {"data", Text(arguments, 6)}});
    } else if (function == "revenueTracking") {
        // An amount that is not an integer counts as 0. An amount of 499 with the text "x" travels
        // as v "499" and data {"tu":"x"}.
        const long long value = !arguments.empty() && arguments[0].is_number_integer() ? arguments[0].get<long long>() : 0;
        link->Send({{"channel", "mobile"}, {"mode", mMode}, {"n", "revenueTracking"}, {"st1", ""}, {"st2", ""}, {"st3", ""},
            {"l", ""}, {"v", std::to_string(value)}, {"data", nlohmann::json({{"tu", Text(arguments, 1)}}).dump()}});
    }
    return nullptr;
}

nlohmann::json DesktopAttributionExtension::call(const std::string& function, const std::vector<nlohmann::json>& arguments)
{
    const auto link = CollectorLink::Shared();
    if (!link)
        return false;
    if (function == "reportAppOpen") {
        link->Send({{"channel", "attribution"}, {"n", "AppOpen"}, {"st1", Text(arguments, 0)}, {"st2", Text(arguments, 1)},
            {"st3", Text(arguments, 2)}, {"l", ""}, {"v", ""}, {"data", "{}"}});
        // True means queued on the link; the collector's own answer is not waited for.
        return true;
    }
    if (function == "reportAppEvent") {
        // The four arguments fill n, st1, st2 and st3 in that order; further ones are not read.
        link->Send({{"channel", "attribution"}, {"n", Text(arguments, 0)}, {"st1", Text(arguments, 1)},
            {"st2", Text(arguments, 2)}, {"st3", Text(arguments, 3)}, {"l", ""}, {"v", ""}, {"data", "{}"}});
        return true;
    }
    return false;
}

nlohmann::json DesktopSessionAnalyticsExtension::call(const std::string& function, const std::vector<nlohmann::json>& arguments)
{
    // Read ahead for the switch functions; a missing argument or one that is not a boolean
    // switches off.
    const bool on = !arguments.empty() && arguments[0].is_boolean() && arguments[0].get<bool>();
    if (function == "setLogEnabled")
        mLog = on;
    else if (function == "setIOSAPIKey")
        mIosKey = Text(arguments, 0);
    else if (function == "setAndroidAPIKey")
        mAndroidKey = Text(arguments, 0);
    else if (function == "setIOSCrashReportingEnabled")
        mCrashReporting = on;
    else if (function == "setAppVersion")
        mAppVersion = Text(arguments, 0);
    else if (function == "startSession") {
        const auto link = CollectorLink::Shared();
        // A non-empty mSession marks an open session, so a second start is refused. Without a link
        // it stays empty, and a later start can still succeed.
        if (!mSession.empty() || !link)
            return false;
        // The client on an iOS device runs under the iOS key, elsewhere under the Android one.
        const std::string platform = engine::DeviceProfile::current().name();
        mSession = CollectorLink::NewEventId();
        // The settings are copied into the record here, so a key, version or switch set afterwards
        // shows only in the next session's start.
        link->SendSession({{"action", "start"}, {"session", mSession}, {"apiKey", platform == "ios" ? mIosKey : mAndroidKey},
            {"platform", platform}, {"appVersion", mAppVersion}, {"log", mLog}, {"crashReporting", mCrashReporting}});
        return true;
    } else if (function == "stopSession") {
        const auto link = CollectorLink::Shared();
        // With no link the session stays open, so the stop can be repeated once there is one.
        if (mSession.empty() || !link)
            return false;
        link->SendSession({{"action", "stop"}, {"session", mSession}});
        // Cleared only after the stop record has taken the id; the next start then makes a new
        // one.
        mSession.clear();
        return true;
    }
    // The setters end here too, so null does not tell a known setter from an unknown function.
    return nullptr;
}

nlohmann::json DesktopIdentityExtension::call(const std::string& function, const std::vector<nlohmann::json>&)
{
    const engine::DeviceProfile& device = engine::DeviceProfile::current();
    if (function == "getDeviceId") {
        const nlohmann::json stored = DeviceData::getObject(ID_RECORD);
        // A stored record without a string id is treated like a missing one: a new id is made and
        // written in its place.
        if (stored.is_object() && stored.contains("id") && stored["id"].is_string())
            return stored["id"];
        const std::string id = CollectorLink::NewEventId();
        DeviceData::setObject(ID_RECORD, {{"id", id}});
        return id;
    }
    if (function == "getDeviceModel")
        return "desktop-" + device.name();
    if (function == "getDeviceBrand")
        return device.brand();
    if (function == "getDeviceOSVersion")
        return device.osString();
    return nullptr;
}
