#pragma once

#include <string>

#include <pugixml.hpp>

// The level format's rules that the reader itself leaves to later: a file that breaks one
// would load and then fail in play (an instant loss, bunched stars, an unknown cell, a
// fatal error at the level's start), or make the game build more than any board needs.
class LevelFileCheck {
public:
    LevelFileCheck() = delete;

    // Four digits, as many as the moves counter shows; every real level has tens, the
    // fixtures that play without end 9999.
    static constexpr int MAX_MOVES = 9999;

    // The first rule the level breaks, naming the element ("<moves> must be at least 1,
    // got 0") or, for what the reader itself refuses, its fatal error's text; empty when the
    // level keeps them all. The cell values are checked once the item-type table is read.
    static std::string Problem(const pugi::xml_node& level);
};
