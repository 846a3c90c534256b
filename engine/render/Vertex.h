#pragma once

#include <cstdint>

namespace engine {

// The display list's vertex layout: position, premultiplied colour, texture coordinates.
struct Vertex {
    float x = 0.0f, y = 0.0f;
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    float u = 0.0f, v = 0.0f;

    static constexpr int FLOATS = 8;
    static constexpr int POSITION_OFFSET = 0;
    static constexpr int COLOR_OFFSET = 2;
    static constexpr int TEXCOORDS_OFFSET = 6;
};

// A vertex as the renderer streams it to the GPU: the colour in four bytes (R, G, B, A,
// read back normalised), 20 bytes in all, where the display list's is 32.
struct PackedVertex {
    float x = 0.0f, y = 0.0f;
    std::uint8_t rgba[4] = {};
    float u = 0.0f, v = 0.0f;

    static constexpr int POSITION_OFFSET = 0;
    static constexpr int COLOR_OFFSET = 8;
    static constexpr int TEXCOORDS_OFFSET = 12;

    // Each channel in 0..1 (clamped), to the nearest of 256 steps.
    void setColor(float r, float g, float b, float a)
    {
        const float channels[4] = {r, g, b, a};
        for (int i = 0; i < 4; ++i) {
            const float c = channels[i] < 0.0f ? 0.0f : (channels[i] > 1.0f ? 1.0f : channels[i]);
            rgba[i] = static_cast<std::uint8_t>(c * 255.0f + 0.5f);
        }
    }
};
static_assert(sizeof(PackedVertex) == 20, "the stream's vertex is 20 bytes");

} // namespace engine
