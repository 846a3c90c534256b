#pragma once

#include <string_view>

// Tutorial ids named by a level file's tutorial element.
struct TutorialID {
    TutorialID() = delete;
    static constexpr std::string_view BASIC_MECHANICS = "basicMechanics";
    static constexpr std::string_view RESOURCES_GOALS = "resourceGoals";
    static constexpr std::string_view PATTERNS_GOALS = "patternsGoals";
    static constexpr std::string_view MULTIPLIERS = "multipliers";
    static constexpr std::string_view BERRY_CATCHING_MODE = "berryCatchingMode";
};
