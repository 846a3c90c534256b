/*
 * Picks the crash reporter's application id by platform, builds one reporter and keeps it in a
 * static shared pointer that Reporter() exposes. A platform that passes none of the three tests
 * drops the held reporter and stops there. When a source of errors is given, setup goes on to
 * install the native crash handler, which words its text through that same reporter. Reporter()
 * gives a null pointer until setup has succeeded.
 */
#include "CrashReporting.h"

#include "Common/Constants/CommonConstants.h"
#include "Controllers/PlatformUtility.h"
#include "reporting/HockeyAppReport.h"
#include "reporting/NativeCrashHandler.h"

#include <cstdlib>

#include <vector>

namespace {
std::shared_ptr<HockeyAppReport>& Held()
{
    static std::shared_ptr<HockeyAppReport> reporter;
    return reporter;
}
} // namespace

const std::shared_ptr<HockeyAppReport>& CrashReporting::Reporter()
{
    return Held();
}

std::string CrashReporting::VersionCode(const std::string& version)
{
    // Splits at each dot. An empty version still yields one empty part, so parts[0] exists.
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = version.find('.', start);
        parts.push_back(version.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos)
            break;
        start = dot + 1;
    }
    std::string code = parts[0];
    for (std::size_t i = 1; i < parts.size() && i < 3; ++i) {
        std::string part = parts[i];
        if (part.size() < 3)
            part.insert(0, 3 - part.size(), '0');
        code += part;
    }
    return code;
}

void CrashReporting::SetupCrashReporting(const std::string& applicationId, const std::string& version)
{
    SetupCrashReporting(applicationId, version, nullptr);
}

void CrashReporting::SetupCrashReporting(const std::string& applicationId, const std::string& version,
    const std::shared_ptr<engine::Lifecycle>& errors)
{
    // An Amazon device passes the Android test too, so it is asked first.
    const std::string store(CommonConstants::LOG_FILENAME);
    std::string appId;
    std::string code = VersionCode(version);
    if (PlatformUtility::isKindleFire())
        appId = CommonConstants::KINDLE_HOCKEYAPP_ID;
    else if (PlatformUtility::isAndroid())
        appId = CommonConstants::ANDROID_HOCKEYAPP_ID;
    else if (PlatformUtility::isIOS()) {
        appId = CommonConstants::IOS_HOCKEYAPP_ID;
        code.clear();
    } else {
        Held().reset();
        return;
    }
    // A local run (scripts/play, the tests) reports to our own collector under its own name.
    if (appId.empty() && std::getenv("ZESTREL_COLLECTOR_URL"))
        appId = "local";
    auto reporter = std::make_shared<HockeyAppReport>(appId, errors, applicationId, store, code);
    Held() = reporter;
    if (!errors)
        return;
    // The handler's callback holds the reporter weakly, so it does not prolong the reporter's
    // life; once that is gone, the error text is returned unchanged.
    std::weak_ptr<HockeyAppReport> weak = reporter;
    NativeCrashHandler::Install(
        [weak](const std::string& errorText) {
            const auto held = weak.lock();
            return held ? held->CrashLogText(errorText) : errorText;
        },
        store, reporter->StoredMaximum());
}
