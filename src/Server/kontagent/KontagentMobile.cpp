/*
 * Sends analytics events through the native extension on Android, iOS and Kindle. The constructor
 * picks the key for the platform and opens the session; on any other platform it clears
 * mIsInitialized, and from then on events are built and logged but not handed over. customEvent
 * completes the data with build, device and user facts before it is turned into text.
 */
#include "Server/kontagent/KontagentMobile.h"

#include "Common/Constants/BuildSettings.h"
#include "Common/GameOptions/StartParams.h"
#include "Controllers/PlatformUtility.h"
#include "Model/GameDates.h"
#include "Server/identity/NativeIdentifier.h"
#include "Server/kontagent/EventConstants.h"
#include "Server/kontagent/NativeKontagent.h"
#include "engine/core/Log.h"
#include "engine/platform/ApplicationDescriptor.h"

namespace {

// A missing value becomes JSON null, so the key is still present in the event.
nlohmann::json TextOrNone(const std::optional<std::string>& text)
{
    return text ? nlohmann::json(*text) : nlohmann::json();
}

std::string BuildNumber()
{
    // Without an application descriptor the build number is empty and the event still goes out.
    try {
        return engine::ApplicationDescriptor::current().version();
    } catch (const std::exception&) {
        return "";
    }
}

} // namespace

std::string KontagentMobile::getAndroidApiKey(bool test)
{
    return test ? ZESTREL_TEST_ANDROID_API_KEY : ZESTREL_ANDROID_API_KEY;
}

std::string KontagentMobile::getIOSApiKey(bool test)
{
    return test ? ZESTREL_TEST_IOS_API_KEY : ZESTREL_IOS_API_KEY;
}

std::string KontagentMobile::getAmazonApiKey(bool)
{
    // The Amazon test key is the production key.
    return ZESTREL_AMAZON_API_KEY;
}

KontagentMobile::KontagentMobile(bool testMode)
    : mIsTest(testMode)
    , mNativeKontagent(NativeKontagent::getInstance())
{
    const std::string mode = mIsTest ? KontagentConstants::SDK_MODE_TEST : KontagentConstants::SDK_MODE_PRODUCTION;
    const std::string platform = PlatformUtility::platform();
    std::string key;
    if (platform == "android")
        key = getAndroidApiKey(mIsTest);
    else if (platform == "ios")
        key = getIOSApiKey(mIsTest);
    else if (platform == "kindle")
        key = getAmazonApiKey(mIsTest);
    else {
        // The flag starts as true, so this branch is the one place that marks the sender as having
        // no session.
        mIsInitialized = false;
        return;
    }
    // The session is created with its key and mode before it is started.
    mNativeKontagent->createSession(key, mode);
    mNativeKontagent->startSession();
}

void KontagentMobile::customEvent(const std::string& name, const std::string& st1, const std::string& st2,
    const std::string& st3, const std::string& l, const std::string& v, nlohmann::json data)
{
    // This comes first because it makes data an object; setting a key on an array or a text would
    // throw.
    AddCommonKeys(data, BuildNumber());
    // A local build leaves the device keys out altogether, rather than sending them as null.
    if (!StartParams::IsLocalBuild()) {
        const auto identity = GameDates::IdentifierInstance();
        data["device_brand"] = TextOrNone(identity->getDeviceBrand());
        data["device_model"] = TextOrNone(identity->getDeviceModel());
        data["device_os_version"] = TextOrNone(identity->getDeviceOSVersion());
    }
    // Without a model or a user the event simply has no "fb_id".
    if (const auto& model = GameDates::getInstance(); model && model->user)
        data["fb_id"] = model->user->user_id;
    const std::string text = data.dump();
    if (mIsInitialized) {
        mNativeKontagent->customEvent(name, st1, st2, st3, l, v, text);
        // Counts events handed to the extension, not events delivered. Revenue calls are not
        // counted.
        ++mSent;
    }
    engine::Log::debug("++++++++++KONTAGENT+++++++++++++");
    engine::Log::debug("eventName: " + name + " st1: " + st1 + " st2: " + st2 + " st3: " + st3 + " l: " + l + " v: " + v
        + " data: " + text);
}

void KontagentMobile::revenueTracking(int value, const std::string& tu)
{
    if (mIsInitialized)
        mNativeKontagent->revenueTracking(value, tu);
}
