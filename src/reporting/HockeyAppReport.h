#pragma once

#include "reporting/AbstractCrashReport.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class HttpClient;
}

// The crash reporter: builds the report text and uploads it as the crash-report service's
// one-part multipart upload. Reports go to the crash service of the build's app id; without
// an id (no setting given at build time) nothing leaves the device and reports stay stored.
class HockeyAppReport : public AbstractCrashReport {
public:
    static constexpr const char* name = "log";
    static constexpr const char* filename = "crash.log";
    static constexpr const char* contentType = "application/octet-stream";
    static constexpr const char* contentTransferEncoding = "binary";

    // errors: the source of uncaught errors (none: the reporter does not hook them).
    HockeyAppReport(std::string appId, std::shared_ptr<engine::Lifecycle> errors, std::string packageName,
        std::string storeName, std::string version = "", int maxCrashes = 20,
        std::string serviceBaseUrl = DefaultServiceBaseUrl(),
        std::shared_ptr<engine::HttpClient> client = nullptr);
    HockeyAppReport(std::string serviceAppId, std::string applicationId, std::string storeName,
        std::string versionCode = "", int storedMaximum = 20);

    void submitCrashLog(const std::string& stackTrace, bool exitFromApplication) override;

    // The report as uploaded.
    std::string CrashLogText(const std::string& errorText) const;

    const std::string& ServiceAppId() const { return appId; }
    const std::string& ApplicationId() const { return packageName; }
    const std::string& StoreName() const { return mStoreName; }
    const std::string& VersionCode() const { return mVersionCode; }
    int StoredMaximum() const { return crashModel->maxCrashes(); }
    const std::string& Url() const { return url; }

    // "https://" and the build's crash-service host, or the local collector named by
    // ZESTREL_COLLECTOR_URL.
    static std::string DefaultServiceBaseUrl();

    std::function<std::string()> additionalInfoHanler;
    // How long an upload may take before it counts as failed.
    int uploadTimeoutMilliseconds = 60000;

protected:
    void submitSOCrashLog(const std::string& log) override;

private:
    void Upload(const reporting::HttpClient& upload);

    std::string appId;
    std::string packageName;
    std::string version;
    std::string model;
    std::string url;
    std::string mStoreName;
    std::string mVersionCode;
    std::shared_ptr<engine::HttpClient> mClient;
};
