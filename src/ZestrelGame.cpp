#include "ZestrelGame.h"

#include "Common/Constants/CommonConstants.h"
#include "Common/Constants/ResourceVersion.h"
#include "Common/GameOptions/ResourcesParameters.h"

#include <algorithm>
#include <cmath>

ZestrelGame* ZestrelGame::sInstance = nullptr;
bool ZestrelGame::sIsMobile = true;
bool ZestrelGame::sIsLevelDesigner = false;
std::string ZestrelGame::sLevelDesignerXML;
ZestrelGame::DesignerReturnFunc ZestrelGame::sLevelDesignerReturnFunc;
bool ZestrelGame::sIsFastPlaying = false;
double ZestrelGame::sNativeContentScaleFactor = 1;
std::map<std::string, std::string> ZestrelGame::sTranslations;

ZestrelGame::Services& ZestrelGame::Slots()
{
    static Services services;
    return services;
}

ZestrelGame::Definition ZestrelGame::DefinitionFor(bool mobile, double screenWidth, double screenHeight, double nativeContentScale)
{
    if (!mobile) {
        const bool retina = nativeContentScale > 1.5;
        const int version = retina ? ResourceVersion::WEB_RETINA : ResourceVersion::WEB;
        return {version, (retina ? 128.0 : 64.0) / ResourcesParameters::ScaleFactorOf(version)};
    }
    constexpr int side = CommonConstants::STAGE_LD_SIZE;
    const auto shortSide = static_cast<long long>(std::floor(std::min(screenWidth, screenHeight)));
    int version = ResourceVersion::HIGH;
    if (shortSide < side + side / 2)
        version = ResourceVersion::LOW;
    else if (shortSide < 2 * side + side / 2)
        version = ResourceVersion::SIMPLE;
    return {version, 40};
}
