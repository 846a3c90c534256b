#pragma once

#include <cstdint>
#include <variant>
#include <vector>

namespace engine {

// Sizes (blur, distance) are in pixels of the text's texture, as artists give them for one
// resolution; quality is the number of blur passes (1 low, 2 medium, 3 high).
struct GlowFilter {
    uint32_t color = 0xFFFFFF;
    float alpha = 1.0f;
    float blurX = 6.0f;
    float blurY = 6.0f;
    float strength = 2.0f;
    int quality = 1;
    bool inner = false;

    bool operator==(const GlowFilter&) const = default;
};

struct DropShadowFilter {
    float distance = 4.0f;
    float angleDegrees = 45.0f; // 0 points right, 90 down
    uint32_t color = 0x000000;
    float alpha = 1.0f;
    float blurX = 4.0f;
    float blurY = 4.0f;
    float strength = 1.0f;
    int quality = 1;
    bool inner = false;

    bool operator==(const DropShadowFilter&) const = default;
};

using TextFilter = std::variant<GlowFilter, DropShadowFilter>;
using TextFilterList = std::vector<TextFilter>;

} // namespace engine
