#pragma once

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

} // namespace engine
