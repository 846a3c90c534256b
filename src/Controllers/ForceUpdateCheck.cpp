#include "Controllers/ForceUpdateCheck.h"

#include "Common/Constants/MenuConstants.h"
#include "Common/GameOptions/GameConstantsValue.h"

#include <nlohmann/json.hpp>

#include <array>

namespace {

std::array<int, 3> VersionParts(const std::string& version)
{
    std::array<int, 3> parts{0, 0, 0};
    std::size_t start = 0;
    for (int& part : parts) {
        if (start > version.size())
            break;
        const std::size_t dot = version.find('.', start);
        part = GameConstantsValue::ToInt(std::string_view(version).substr(start, dot - start));
        if (dot == std::string::npos)
            break;
        start = dot + 1;
    }
    return parts;
}

std::string TextAt(const nlohmann::json& object, const char* key)
{
    if (!object.is_object())
        return {};
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace

bool ForceUpdateCheck::IsNewer(const std::string& installed, const std::string& server)
{
    return VersionParts(server) > VersionParts(installed);
}

bool ForceUpdateCheck::AnswerForcesUpdate(const nlohmann::json& answer, const std::string& platform, const std::string& installed)
{
    if (!answer.is_object())
        return false;
    const auto list = answer.find("properties");
    if (list == answer.end() || !list->is_array())
        return false;
    for (const nlohmann::json& entry : *list) {
        if (!entry.is_object() || !entry.contains("properties"))
            continue;
        const nlohmann::json& properties = entry["properties"];
        if (TextAt(properties, "platform") != platform || TextAt(properties, "title") != MenuConstants::PROMO_TYPE_FORCE_UPDATE)
            continue;
        if (IsNewer(installed, TextAt(properties, "app")))
            return true;
    }
    return false;
}
