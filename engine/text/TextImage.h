#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A rendered text: premultiplied RGBA, row by row from the top. The text box starts at
// (padLeft, padTop); the padding holds what filters draw outside the box.
struct TextImage {
    int width = 0;
    int height = 0;
    int padLeft = 0;
    int padTop = 0;
    std::vector<uint8_t> pixels;

    uint32_t pixel(int x, int y) const // 0xRRGGBBAA
    {
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
    }
};

} // namespace engine
