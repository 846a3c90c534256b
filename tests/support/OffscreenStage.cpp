/*
 * Draws a stage through the one shared Gpu and reads the result back as pixels, a bitmap or a PNG.
 * Since the instances share that renderer, pixels must be read before another stage renders.
 */
#include "support/OffscreenStage.h"

#include "engine/render/Gpu.h"
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace zestrel::test {

OffscreenStage::OffscreenStage(int width, int height, std::uint32_t color)
    : width_(width), height_(height), stage_(engine::Stage::create(float(width), float(height), color)) {
    engine::Gpu& gpu = engine::Gpu::instance();
    int w = 0, h = 0;
    gpu.drawableSize(w, h);
    // The surface is kept between instances and only resized when there is no window yet or the
    // size differs.
    if (!gpu.window() || w != width || h != height) gpu.resizeOffscreen(width, height);
    if (!gpu.hasContext()) gpu.restoreContext();
}

OffscreenStage::~OffscreenStage() = default;

const engine::FrameStats& OffscreenStage::renderFrame() {
    engine::Renderer& renderer = engine::Gpu::instance().renderer();
    renderer.renderFrame(*stage_);
    return renderer.lastFrame();
}

std::uint32_t OffscreenStage::pixel(int x, int y) const {
    std::vector<std::uint32_t> one;
    engine::Gpu::instance().renderer().readPixels(x, y, 1, 1, one);
    return one[0];
}

engine::Bitmap OffscreenStage::screenshot() const {
    engine::Bitmap bitmap(width_, height_);
    engine::Gpu::instance().renderer().readPixels(0, 0, width_, height_, bitmap.pixels());
    // Stored premultiplied; a PNG wants straight alpha.
    for (auto& p : bitmap.pixels()) {
        std::uint32_t a = p >> 24;
        // Zero alpha would divide by zero below, and opaque pixels are the same in both forms.
        if (a == 0 || a == 255) continue;
        // Adding a / 2 rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128. The cap
        // keeps a channel larger than its alpha from spilling into the next one.
        auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
        p = (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
    }
    return bitmap;
}

std::string OffscreenStage::savePng(const std::string& name) const {
    std::string path = testOutputPath(name + ".png");
    screenshot().savePng(path);
    return path;
}

std::string testOutputPath(const std::string& fileName) {
    std::filesystem::path dir(ZESTREL_TEST_OUTPUT_DIR);
    std::filesystem::create_directories(dir);
    return (dir / fileName).string();
}

// Compares alpha too. With tolerance 2, an expected 0x80 accepts 0x7E to 0x82.
bool colorNear(std::uint32_t actual, std::uint32_t expected, int tolerance) {
    for (int shift = 0; shift < 32; shift += 8) {
        int a = int((actual >> shift) & 0xFF), e = int((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance) return false;
    }
    return true;
}

} // namespace zestrel::test

