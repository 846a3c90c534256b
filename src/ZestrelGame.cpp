#include "ZestrelGame.h"

ZestrelGame* ZestrelGame::sInstance = nullptr;
bool ZestrelGame::sIsMobile = true;
bool ZestrelGame::sIsLevelDesigner = false;
std::string ZestrelGame::sLevelDesignerXML;
std::function<void()> ZestrelGame::sLevelDesignerReturnFunc;
bool ZestrelGame::sIsFastPlaying = false;
double ZestrelGame::sNativeContentScaleFactor = 1;
std::map<std::string, std::string> ZestrelGame::sTranslations;

ZestrelGame::Services& ZestrelGame::Slots()
{
    static Services services;
    return services;
}
