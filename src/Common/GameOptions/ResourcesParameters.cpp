/*
 * Maps a screen definition to a scale factor; the member method passes its stored version to the
 * static one.
 */
#include "Common/GameOptions/ResourcesParameters.h"

#include "Common/Constants/CommonConstants.h"
#include "Common/Constants/ResourceVersion.h"

#include "Common/Utils/UtilFunctions.h"

#include <string>

double ResourcesParameters::ResourceScaleFactor() const
{
    return ScaleFactorOf(mResourceVersion);
}

double ResourcesParameters::ScaleFactorOf(int version)
{
    // The cast forces floating-point division, which keeps the fraction of the ratio.
    constexpr double web = static_cast<double>(CommonConstants::WEB_STAGE_HEIGHT) / CommonConstants::STAGE_LD_SIZE;
    switch (version) {
    case ResourceVersion::LOW:
        return 1;
    case ResourceVersion::SIMPLE:
        return 2;
    case ResourceVersion::HIGH:
        return 3;
    case ResourceVersion::WEB:
        return web;
    case ResourceVersion::WEB_RETINA:
        return 2 * web;
    default:
        // No return follows, so this call must not come back.
        UtilFunctions::FatalError("ResourcesParameters::GetScaleFactor - Invalid definition: " + std::to_string(version));
    }
}
