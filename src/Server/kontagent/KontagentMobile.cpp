#include "Server/kontagent/KontagentMobile.h"

#include "Controllers/PlatformUtility.h"
#include "engine/core/Log.h"

KontagentMobile::KontagentMobile(bool testMode)
    : mTestMode(testMode)
    , mSession(PlatformUtility::isAndroid() || PlatformUtility::isIOS() || PlatformUtility::isKindleFire())
{
}

void KontagentMobile::customEvent(const std::string& name, const std::string& st1, const std::string& st2,
    const std::string& st3, const std::string& l, const std::string& v, nlohmann::json data)
{
    if (!mSession)
        return;
    ++mSent;
    engine::Log::debug("analytics " + name + " " + st1 + "/" + st2 + "/" + st3 + " l=" + l + " v=" + v + " "
        + (data.is_null() ? std::string() : data.dump()) + (mTestMode ? " (test)" : ""));
}
