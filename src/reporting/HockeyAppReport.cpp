/*
 * Gathers build, system and device details into a report text and sends it through one Upload path
 * shared by new and stored reports. Upload turns each outcome into the base class's onStatus or
 * onError, which store, remove or resend. The main constructor ends with Start, so a stored report
 * may go out before the creator has the finished object.
 */
#include "reporting/HockeyAppReport.h"

#include "Common/Constants/BuildSettings.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/MultipartUpload.h"
#include "engine/platform/ApplicationDescriptor.h"
#include "engine/platform/DeviceProfile.h"

#include <SDL_version.h>

#include <cstdlib>
#include <ctime>

namespace {

std::string DescriptorVersion()
{
    // A descriptor that throws gives an empty version, since this runs in the constructor's
    // initialisers, where an escaping exception would stop the reporter from being built.
    try {
        return engine::ApplicationDescriptor::current().version();
    } catch (const std::exception&) {
        return "";
    }
}

std::string RuntimeVersion()
{
    SDL_version linked;
    SDL_GetVersion(&linked);
    return "SDL " + std::to_string(linked.major) + "." + std::to_string(linked.minor) + "." + std::to_string(linked.patch);
}

std::string LocalDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[64];
    std::strftime(text, sizeof text, "%a %b %d %H:%M:%S %Y", &parts);
    return text;
}

} // namespace

std::string HockeyAppReport::DefaultServiceBaseUrl()
{
    if (const char* local = std::getenv("ZESTREL_COLLECTOR_URL"); local && std::string_view(local).rfind("https://", 0) == 0) {
        std::string base = local;
        // The upload path starts with a slash, so one at the end of the base is dropped; the
        // prefix test above ensures the string is not empty here.
        if (base.back() == '/')
            base.pop_back();
        return base;
    }
    return std::string("https://") + ZESTREL_CRASH_SERVICE_HOST;
}

HockeyAppReport::HockeyAppReport(std::string appId, std::shared_ptr<engine::Lifecycle> errors, std::string packageName,
    std::string storeName, std::string version, int maxCrashes, std::string serviceBaseUrl,
    std::shared_ptr<engine::HttpClient> client)
    : AbstractCrashReport(this, std::move(errors), storeName, maxCrashes)
    , appId(std::move(appId))
    , packageName(std::move(packageName))
    , version(version.empty() ? DescriptorVersion() : version)
    , model(DescriptorVersion())
    , url(std::move(serviceBaseUrl) + "/api/2/apps/" + this->appId + "/crashes/upload")
    , mStoreName(std::move(storeName))
    , mVersionCode(std::move(version))
    , mClient(client ? std::move(client) : engine::HttpClient::shared())
{
    // Start comes last because it may call submitSOCrashLog, which needs url, appId and mClient
    // set; by now the virtual call reaches this class's override.
    Start();
}

// Passes no lifecycle, so uncaught errors are not hooked and ExitGame does nothing.
HockeyAppReport::HockeyAppReport(std::string serviceAppId, std::string applicationId, std::string storeName,
    std::string versionCode, int storedMaximum)
    : HockeyAppReport(std::move(serviceAppId), nullptr, std::move(applicationId), std::move(storeName),
          std::move(versionCode), storedMaximum)
{
}

std::string HockeyAppReport::CrashLogText(const std::string& errorText) const
{
    const engine::DeviceProfile& device = engine::DeviceProfile::current();
    std::string text = "Package: " + packageName + "\n";
    text += "Version: " + version + "\n";
    text += "OS: " + device.osString() + " : " + RuntimeVersion() + "\n";
    text += "Manufacturer: " + device.manufacturer() + "\n";
    text += "Model: " + model + "\n";
    text += "Date: " + LocalDate() + "\n";
    text += "\n";
    text += errorText + "\n";
    text += "Log: ";
    if (additionalInfoHanler)
        text += additionalInfoHanler() + "\n\n";
    return text;
}

void HockeyAppReport::submitCrashLog(const std::string& stackTrace, bool exit)
{
    // Set before Upload, because without an app id the outcome is handled inside that call and
    // reads the flag.
    exitFromApplication = exit;
    try {
        Upload(reporting::HttpClient(CrashLogText(stackTrace), false, url, uploadTimeoutMilliseconds));
    } catch (const std::exception& error) {
        engine::Log::debug(std::string("crash report not sent: ") + error.what());
    }
}

void HockeyAppReport::submitSOCrashLog(const std::string& log)
{
    Upload(reporting::HttpClient(log, true, url, uploadTimeoutMilliseconds));
}

void HockeyAppReport::Upload(const reporting::HttpClient& upload)
{
    std::weak_ptr<bool> alive = mAlive;
    // The upload is captured by value, as the caller's object is a temporary that may be gone when
    // the answer arrives; alive is checked before any member is touched.
    const auto answered = [this, alive, upload](const engine::HttpResponse& answer) {
        if (alive.expired())
            return;
        if (answer.completed())
            onStatus(upload, answer);
        else
            onError(upload, answer);
    };
    if (appId.empty()) {
        // No service to send to: the report waits in the store.
        engine::HttpResponse none;
        none.error = "no crash-service app id in this build";
        answered(none);
        return;
    }
    engine::MultipartUpload body(url, mClient);
    body.addFile(name, filename, upload.log, contentType, contentTransferEncoding);
    // Milliseconds to seconds; dividing by 1000.0 keeps fractions, so 1500 becomes 1.5.
    body.setTimeout(upload.timeoutMilliseconds / 1000.0);
    body.send(answered);
}
