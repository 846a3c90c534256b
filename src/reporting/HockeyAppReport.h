#pragma once

#include <string>

// The crash reporter. Reports go to the crash service of the build's app id; without an id
// (no setting given at build time) nothing leaves the device.
class HockeyAppReport {
public:
    HockeyAppReport(std::string serviceAppId, std::string applicationId, std::string storeName,
        std::string versionCode = "", int storedMaximum = 20);

    const std::string& ServiceAppId() const { return mServiceAppId; }
    const std::string& ApplicationId() const { return mApplicationId; }
    const std::string& StoreName() const { return mStoreName; }
    const std::string& VersionCode() const { return mVersionCode; }
    int StoredMaximum() const { return mStoredMaximum; }

private:
    std::string mServiceAppId;
    std::string mApplicationId;
    std::string mStoreName;
    std::string mVersionCode;
    int mStoredMaximum;
};
