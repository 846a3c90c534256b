#pragma once

#include <cstdint>

// A board cell in four bytes: small enough for a callback to carry it within std::function's
// own buffer, next to a slot pointer and a generation.
struct CompactCell {
    std::int16_t x;
    std::int16_t y;

    static CompactCell At(int x, int y) { return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}; }
};
