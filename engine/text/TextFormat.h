#pragma once

#include <cstdint>
#include <string>

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// How a text is set: the font by registry name, its size in stage units, colour 0xRRGGBB.
struct TextFormat {
    std::string font = "Roboto-Regular";
    float size = 12.0f;
    uint32_t color = 0x000000;
    bool bold = false;
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Center;

    bool operator==(const TextFormat&) const = default;
};

// Layout switches. With multiLine off, line breaks in the text count as spaces; with wordWrap
// off, lines are never broken at the edge of the box; autoScale shrinks the font until the
// whole text fits the box.
struct TextOptions {
    bool multiLine = true;
    bool wordWrap = true;
    bool autoScale = false;

    bool operator==(const TextOptions&) const = default;
};

} // namespace engine
