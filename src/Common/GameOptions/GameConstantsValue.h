#pragma once

#include <pugixml.hpp>

#include <string_view>

// Reads one setting of the game constants file: the element's text as a number, truncated
// toward zero to a 32-bit integer; a missing or empty element, or text that is no number,
// gives 0.
class GameConstantsValue {
public:
    static int Read(const pugi::xml_node& constants, const char* name);
    static int ToInt(std::string_view text);
};
