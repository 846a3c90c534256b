#include "ZestrelGame.h"

bool ZestrelGame::sIsMobile = true;
std::map<std::string, std::string> ZestrelGame::sTranslations;

ZestrelGame::Services& ZestrelGame::Slots()
{
    static Services services;
    return services;
}
