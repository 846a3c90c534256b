/*
 * Turns the text of a setting into a 32-bit integer: Read finds the element and leaves all parsing
 * to ToInt, so both answer unusable input with 0.
 */
#include "Common/GameOptions/GameConstantsValue.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

int GameConstantsValue::Read(const pugi::xml_node& constants, const char* name)
{
    const pugi::xml_node element = constants.child(name);
    if (!element)
        return 0;
    return ToInt(element.child_value());
}

int GameConstantsValue::ToInt(std::string_view text)
{
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    if (text.empty())
        return 0;
    const std::string owned(text);
    char* end = nullptr;
    const double value = std::strtod(owned.c_str(), &end);
    // The number must fill the whole trimmed text: "12" passes, while "12px" gives 0.
    if (end != owned.c_str() + owned.size() || !std::isfinite(value))
        return 0;
    // Out-of-range values wrap like a 32-bit integer conversion does.
    const double truncated = std::trunc(value);
    // Reducing first keeps the 64-bit cast in range: 4294967297 becomes 1, and 3000000000 ends as
    // -1294967296.
    const double wrapped = std::fmod(truncated, 4294967296.0);
    const auto bits = static_cast<std::uint32_t>(static_cast<std::int64_t>(wrapped));
    return static_cast<int>(static_cast<std::int32_t>(bits));
}
