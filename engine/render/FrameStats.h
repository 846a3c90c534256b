#pragma once

namespace engine {

// What one frame cost: draw calls and triangles sent, CPU seconds spent advancing the
// game (set by the main loop) and rendering.
struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
    double updateSeconds = 0.0;
    double renderSeconds = 0.0;
};

} // namespace engine
