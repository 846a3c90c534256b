// Draws 2,000 atlas images per frame headless (offscreen GL) and reports draw calls and
// CPU time per frame.
#include "engine/bitmap/Bitmap.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/render/Gpu.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureAtlas.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int IMAGES = 2000;

// Paints 64 discs into an 8 by 8 grid of 32-pixel cells, which fills the 256 x 256 sheet exactly.
// The regions are named c0 to c63, and AtlasImages looks them up by those names, so the count and
// the naming must change in both places.
std::shared_ptr<engine::TextureAtlas> makeAtlas() {
    engine::Bitmap sheet(256, 256);
    std::string xml = "<TextureAtlas imagePath='bench.png'>";
    for (int i = 0; i < 64; ++i) {
        // Cell 10, for example, lands at x = 64, y = 32. Its disc is centred on (80, 48), and the
        // radius of 14 leaves a two-pixel margin inside the cell.
        int x = (i % 8) * 32, y = (i / 8) * 32;
        // The product stays below 0x1000000 up to i = 63, so the top byte remains FF while every
        // disc gets its own colour.
        sheet.fillCircle(float(x) + 16, float(y) + 16, 14, 0xFF000000u | std::uint32_t(i * 0x030507));
        xml += "<SubTexture name='c" + std::to_string(i) + "' x='" + std::to_string(x) + "' y='" +
               std::to_string(y) + "' width='32' height='32'/>";
    }
    xml += "</TextureAtlas>";
    return std::make_shared<engine::TextureAtlas>(engine::Texture::fromBitmap(sheet), xml);
}

void AtlasImages(benchmark::State& state) {
    engine::Gpu& gpu = engine::Gpu::instance();
    // The library may call this function several times while it settles the iteration count, so
    // the surface is created once and reused.
    if (!gpu.window()) gpu.createOffscreen(640, 480);
    auto atlas = makeAtlas();
    auto stage = engine::Stage::create(640, 480);
    std::vector<std::shared_ptr<engine::Image>> images;
    for (int i = 0; i < IMAGES; ++i) {
        auto image = engine::Image::create(atlas->texture("c" + std::to_string(i % 64)));
        // Half of the 32-pixel region, so the image turns about its centre.
        image->setPivotX(16);
        image->setPivotY(16);
        // The positions repeat only after 1,920 images, so the last 80 lie exactly on the first
        // 80.
        image->setX(float((i * 37) % 640));
        image->setY(float((i * 53) % 480));
        stage->addChild(image);
        images.push_back(image);
    }
    engine::Renderer& renderer = gpu.renderer();
    double drawCalls = 0, triangles = 0, renderSeconds = 0;
    float angle = 0;
    for (auto _ : state) {
        angle += 0.01f;
        for (auto& image : images) image->setRotation(angle); // every transform changes each frame
        renderer.renderFrame(*stage);
        // Waits for GL to carry out the frame's commands, so that no drawing spills over into the
        // next iteration's time.
        glFinish();
        drawCalls += renderer.lastFrame().drawCalls;
        triangles += renderer.lastFrame().triangles;
        renderSeconds += renderer.lastFrame().renderSeconds;
    }
    double frames = double(state.iterations());
    state.counters["draw_calls_per_frame"] = drawCalls / frames;
    state.counters["triangles_per_frame"] = triangles / frames;
    state.counters["render_cpu_ms_per_frame"] = renderSeconds / frames * 1000.0;
    state.counters["images"] = IMAGES;
}

} // namespace

BENCHMARK(AtlasImages)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
