/*
 * Tests the platforms one after another and builds the policy from the first match; an
 * unrecognised platform gets the same values as iOS.
 */
#include "Controllers/PlatformConfigController.h"

#include "Controllers/PlatformUtility.h"

// The tests run just once, here. The OS string and device reader must be set in PlatformUtility
// beforehand, since later changes do not alter the chosen policy.
PlatformConfigController::PlatformConfigController()
{
    // Android is tested before Kindle here, unlike the platform name.
    if (PlatformUtility::isWeb())
        mConfig = std::make_shared<PlatformConfig>(false, PlatformConfig::DONT_DISPOSE_GAMEPLAY_BACKGROUNDS, false, true);
    else if (PlatformUtility::isAndroid())
        mConfig = std::make_shared<PlatformConfig>(false, PlatformConfig::DONT_DISPOSE_GAMEPLAY_BACKGROUNDS, false, false);
    else if (PlatformUtility::isKindleFire())
        mConfig = std::make_shared<PlatformConfig>(false, PlatformConfig::DISPOSE_ONLY_OLD_GAMEPLAY_BACKGROUNDS, true, false);
    else if (PlatformUtility::isIOS())
        mConfig = std::make_shared<PlatformConfig>(true, PlatformConfig::DISPOSE_ALL_GAMEPLAY_BACKGROUNDS, true, false);
    else
        mConfig = std::make_shared<PlatformConfig>(true, PlatformConfig::DISPOSE_ALL_GAMEPLAY_BACKGROUNDS, true, false);
}
