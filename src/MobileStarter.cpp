#include "MobileStarter.h"

#include "Common/Constants/CommonConstants.h"

#include <fstream>
#include <sstream>

MobileStarter::StageSize MobileStarter::LogicalStageSize(int screenWidth, int screenHeight)
{
    constexpr long long side = CommonConstants::STAGE_LD_SIZE;
    if (screenWidth <= 0 || screenHeight <= 0)
        return {static_cast<int>(side), static_cast<int>(side)};
    if (screenWidth > screenHeight)
        return {static_cast<int>(side * screenWidth / screenHeight), static_cast<int>(side)};
    return {static_cast<int>(side), static_cast<int>(side * screenHeight / screenWidth)};
}

std::map<std::string, std::string> MobileStarter::LocaleTable(const std::string& folder)
{
    std::map<std::string, std::string> table;
    for (std::string_view code : LOCALE_CODES) {
        std::ifstream file(folder + "/" + std::string(code) + ".txt", std::ios::binary);
        std::ostringstream text;
        if (file)
            text << file.rdbuf();
        table.emplace(std::string(code), text.str());
    }
    return table;
}
