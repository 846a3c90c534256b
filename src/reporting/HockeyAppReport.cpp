#include "reporting/HockeyAppReport.h"

HockeyAppReport::HockeyAppReport(std::string serviceAppId, std::string applicationId, std::string storeName,
    std::string versionCode, int storedMaximum)
    : mServiceAppId(std::move(serviceAppId))
    , mApplicationId(std::move(applicationId))
    , mStoreName(std::move(storeName))
    , mVersionCode(std::move(versionCode))
    , mStoredMaximum(storedMaximum)
{
}
