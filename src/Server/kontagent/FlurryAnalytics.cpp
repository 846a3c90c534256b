/*
 * Opens a session on the analytics extension at construction and, given a clock, has it closed
 * after SESSION_SECONDS. Without the extension nothing is called.
 */
#include "Server/kontagent/FlurryAnalytics.h"

#include "Controllers/PlatformUtility.h"
#include "Server/extensions/ExtensionContext.h"
#include "engine/anim/Clock.h"
#include "engine/platform/ApplicationDescriptor.h"

#include <string>

FlurryAnalytics::FlurryAnalytics(const std::shared_ptr<engine::Clock>& rootClock)
    : mClient(ExtensionContext::Create(ExtensionContext::SESSION_ANALYTICS))
{
    if (!mClient)
        return;
    // A null argument means a call with no arguments. An empty version is still passed, since an
    // empty string is not null in JSON.
    const auto call = [this](const char* function, nlohmann::json argument = nullptr) {
        mClient->call(function, argument.is_null() ? std::vector<nlohmann::json>{} : std::vector<nlohmann::json>{argument});
    };
    call("setLogEnabled", true);
    call("setIOSAPIKey", IOS_KEY);
    // Kindle is tested first, so a device that answers yes to both tests gets the Kindle key.
    if (PlatformUtility::isKindleFire())
        call("setAndroidAPIKey", KINDLE_KEY);
    else if (PlatformUtility::isAndroid())
        call("setAndroidAPIKey", ANDROID_KEY);
    call("setIOSCrashReportingEnabled", true);
    std::string version;
    try {
        version = engine::ApplicationDescriptor::current().version();
    } catch (const std::exception&) {
        // no descriptor: the session carries no version
    }
    call("setAppVersion", version);
    // The keys, the crash reporting and the version are all set before the session starts.
    call("startSession");
    if (rootClock) {
        // The client outlives this object until its session is closed.
        rootClock->delayCall([client = mClient] { client->call("stopSession", {}); }, SESSION_SECONDS);
    }
}
