#include "CrashReporting.h"

#include "Common/Constants/CommonConstants.h"
#include "Controllers/PlatformUtility.h"
#include "reporting/HockeyAppReport.h"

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
    // An Amazon device passes the Android test too, so it is asked first.
    const std::string store(CommonConstants::LOG_FILENAME);
    if (PlatformUtility::isKindleFire())
        Held() = std::make_shared<HockeyAppReport>(std::string(CommonConstants::KINDLE_HOCKEYAPP_ID), applicationId, store, VersionCode(version));
    else if (PlatformUtility::isAndroid())
        Held() = std::make_shared<HockeyAppReport>(std::string(CommonConstants::ANDROID_HOCKEYAPP_ID), applicationId, store, VersionCode(version));
    else if (PlatformUtility::isIOS())
        Held() = std::make_shared<HockeyAppReport>(std::string(CommonConstants::IOS_HOCKEYAPP_ID), applicationId, store);
    else
        Held().reset();
}
