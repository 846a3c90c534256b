#pragma once

#include <string_view>

// The level's ending type; the end-of-level bonus mode is the only one.
struct LevelEndingType {
    LevelEndingType() = delete;
    static constexpr std::string_view BERRY_CATCHING = "catching";
};
