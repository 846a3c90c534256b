#pragma once

#include "engine/bitmap/Bitmap.h"
#include "engine/display/Stage.h"
#include "engine/render/FrameStats.h"

#include <cstdint>
#include <memory>
#include <string>

namespace zestrel::test {

// A stage drawn into an offscreen GL surface of width × height pixels (one pixel per
// stage unit), for render tests: render a frame, probe pixels, save a PNG.
class OffscreenStage {
public:
    OffscreenStage(int width, int height, std::uint32_t color = 0x000000);
    ~OffscreenStage();

    const std::shared_ptr<engine::Stage>& stage() const { return stage_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Renders the stage into the back buffer and returns the frame's statistics.
    const engine::FrameStats& renderFrame();
    // 0xAARRGGBB of the last frame at a pixel (premultiplied, as the GPU holds it).
    std::uint32_t pixel(int x, int y) const;
    engine::Bitmap screenshot() const;
    // Writes the last frame to ZESTREL_TEST_OUTPUT_DIR/<name>.png; returns the path.
    std::string savePng(const std::string& name) const;

private:
    int width_;
    int height_;
    std::shared_ptr<engine::Stage> stage_;
};

// Where render tests write their pictures (created on first use).
std::string testOutputPath(const std::string& fileName);

// Channels of a 0xAARRGGBB value.
inline int alphaOf(std::uint32_t c) { return int(c >> 24); }
inline int redOf(std::uint32_t c) { return int((c >> 16) & 0xFF); }
inline int greenOf(std::uint32_t c) { return int((c >> 8) & 0xFF); }
inline int blueOf(std::uint32_t c) { return int(c & 0xFF); }
// True when every channel is within tolerance.
bool colorNear(std::uint32_t actual, std::uint32_t expected, int tolerance = 2);

} // namespace zestrel::test
