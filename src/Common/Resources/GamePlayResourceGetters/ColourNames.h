#pragma once

#include <array>

// Colour words of texture names, by colour offset (red, white, green, blue, orange, violet).
namespace ColourNames {
inline constexpr std::array<const char*, 6> WORDS = {"Red", "White", "Green", "Blue", "Orange", "Violet"};
inline constexpr std::array<const char*, 6> LOWER_WORDS = {"red", "white", "green", "blue", "orange", "violet"};
// The HUD sheets number colours alphabetically: blue, green, orange, red, violet, white.
inline constexpr std::array<int, 6> HUD_FRAMES = {3, 5, 1, 0, 2, 4};
} // namespace ColourNames
