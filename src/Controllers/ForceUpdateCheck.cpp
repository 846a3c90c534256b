/*
 * Decides from a parsed server answer whether the installed version has to be updated. Entries are
 * filtered by platform and promotion type, and the version of a match is compared with the
 * installed one. Data of an unexpected shape is passed over and forces nothing.
 */
#include "Controllers/ForceUpdateCheck.h"

#include "Common/Constants/MenuConstants.h"
#include "Common/GameOptions/GameConstantsValue.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace {

// Major, minor and patch; missing trailing parts count as 0. A part that is not a whole number
// makes the text no version at all, so a mistyped promotion forces no update.
std::optional<std::array<int, 3>> VersionParts(const std::string& version)
{
    std::array<int, 3> parts{0, 0, 0};
    std::size_t start = 0;
    for (int& part : parts) {
        const std::size_t dot = version.find('.', start);
        const std::string_view text = std::string_view(version).substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // Nine digits at most keep the number within an int. The empty check rejects "1..2" and
        // "1.2.".
        if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        part = GameConstantsValue::ToInt(text);
        if (dot == std::string::npos)
            return parts;
        start = dot + 1;
    }
    // A fourth part and beyond do not count.
    return parts;
}

// A missing key or a value that is not a string reads as "", which VersionParts rejects.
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
    const auto mine = VersionParts(installed);
    const auto offered = VersionParts(server);
    // Arrays compare part by part as numbers, so 1.10.0 is newer than 1.9.9; equal versions are
    // not newer.
    return mine && offered && *offered > *mine;
}

bool ForceUpdateCheck::AnswerForcesUpdate(const nlohmann::json& answer, const std::string& platform, const std::string& installed)
{
    if (!answer.is_object())
        return false;
    const auto list = answer.find("properties");
    if (list == answer.end() || !list->is_array())
        return false;
    for (const nlohmann::json& entry : *list) {
        // Must precede the lookup below, since operator[] on a const object requires the key to
        // exist.
        if (!entry.is_object() || !entry.contains("properties"))
            continue;
        const nlohmann::json& properties = entry["properties"];
        if (TextAt(properties, "platform") != platform || TextAt(properties, "title") != MenuConstants::PROMO_TYPE_FORCE_UPDATE)
            continue;
        // A match that is not newer does not end the search; a later entry can still force the
        // update.
        if (IsNewer(installed, TextAt(properties, "app")))
            return true;
    }
    return false;
}
