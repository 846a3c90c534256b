#pragma once

#include <string>

#include <pugixml.hpp>

// The level format's rules that the reader itself leaves to later: a file that breaks one
// would load and then fail in play (an instant loss, bunched stars, an unknown cell).
class LevelFileCheck {
public:
    LevelFileCheck() = delete;

    // The first rule the level breaks, naming the element ("<moves> must be at least 1,
    // got 0"); empty when the level keeps them all.
    static std::string Problem(const pugi::xml_node& level);
};
