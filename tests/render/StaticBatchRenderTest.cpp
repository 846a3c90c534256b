/*
 * Renders small scenes offscreen and reads pixels back to see what a frozen container replays and
 * what it still follows. The first test recolors a quad before invalidating, after invalidating
 * and before unfreezing; the second puts a mesh with its own program between two quads. A property
 * change shows in a pixel only after another renderFrame, so each group of checks follows its own
 * render.
 */
#include "support/OffscreenStage.h"

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Mesh.h"
#include "engine/display/Quad.h"
#include "engine/render/Gpu.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

using namespace engine;
using zestrel::test::OffscreenStage;
using zestrel::test::colorNear;

TEST(StaticBatching, FrozenSubtreeReplaysUntilInvalidated) {
    OffscreenStage screen(64, 32, 0x000000);
    auto frozen = std::make_shared<DisplayObjectContainer>();
    auto red = Quad::create(8, 8, 0xFF0000);
    auto tile = Image::create(Texture::fromColor(8, 8, 0xFFFFFFFF));
    tile->setX(8);
    tile->setColor(0x0000FF);
    frozen->addChild(red);
    frozen->addChild(tile);
    screen.stage()->addChild(frozen);

    frozen->setFrozen(true);
    int calls = screen.renderFrame().drawCalls;
    EXPECT_EQ(calls, 2);
    red->setColor(0x00FF00); // not visible while frozen
    frozen->setX(20);        // but the frozen batch follows its container
    frozen->setAlpha(0.5f);
    screen.renderFrame();
    // The container now starts at x 20, so the quad covers 20 to 27 and the tile 28 to 35. Half
    // alpha over black turns the recorded 0xFF0000 into about 0x800000; a green pixel here would
    // mean the recording was not replayed.
    EXPECT_TRUE(colorNear(screen.pixel(24, 4), 0xFF800000, 2)) << std::hex << screen.pixel(24, 4);
    EXPECT_TRUE(colorNear(screen.pixel(32, 4), 0xFF000080, 2));
    EXPECT_TRUE(colorNear(screen.pixel(4, 4), 0xFF000000));

    frozen->invalidateFrozen();
    screen.renderFrame();
    EXPECT_TRUE(colorNear(screen.pixel(24, 4), 0xFF008000, 2));
    red->setColor(0xFFFFFF);
    frozen->setFrozen(false);
    frozen->setAlpha(1);
    screen.renderFrame();
    screen.savePng("static_batching");
    EXPECT_TRUE(colorNear(screen.pixel(24, 4), 0xFFFFFFFF));
}

TEST(StaticBatching, MeshesInAFrozenSubtreeStayLiveAndInOrder) {
    OffscreenStage screen(32, 16, 0x000000);
    Gpu::instance().registerProgram("test.flat", R"(#version 100
attribute vec2 aPosition;
attribute vec4 aColor;
uniform mat4 uMvp;
uniform vec4 vc[1];
varying lowp vec4 vColor;
void main() { vColor = aColor * vc[0]; gl_Position = uMvp * vec4(aPosition, 0.0, 1.0); }
)", R"(#version 100
varying lowp vec4 vColor;
void main() { gl_FragColor = vColor; }
)");
    std::vector<Vertex> v(4);
    // Corners of an 8 by 8 square; triangles 0-1-2 and 1-3-2 share its diagonal.
    v[1].x = 8; v[2].y = 8; v[3].x = 8; v[3].y = 8;
    for (auto& p : v) { p.r = 0; p.g = 1; p.b = 0; }
    auto mesh = std::make_shared<Mesh>(v, std::vector<std::uint16_t>{0, 1, 2, 1, 3, 2}, "test.flat");
    mesh->setX(4);
    auto frozen = std::make_shared<DisplayObjectContainer>();
    frozen->addChild(Quad::create(16, 16, 0xFF0000)); // below the mesh
    frozen->addChild(mesh);
    auto cover = Quad::create(4, 4, 0x0000FF);         // above it
    cover->setX(6);
    frozen->addChild(cover);
    screen.stage()->addChild(frozen);
    frozen->setFrozen(true);
    screen.renderFrame();
    frozen->setX(16); // the mesh moves with the frozen batch
    mesh->setAlpha(0.5f); // and its own properties still apply
    FrameStats stats = screen.renderFrame();
    screen.savePng("static_batching_mesh");
    // The mesh splits the quads: red quad, mesh, blue cover.
    EXPECT_EQ(stats.drawCalls, 3);
    EXPECT_TRUE(colorNear(screen.pixel(16 + 5, 12), 0xFFFF0000));
    // Local (5, 6) lies on the mesh but outside the cover, so half green blends over the red quad.
    EXPECT_TRUE(colorNear(screen.pixel(16 + 5, 6), 0xFF808000, 2)) << std::hex << screen.pixel(21, 6);
    EXPECT_TRUE(colorNear(screen.pixel(16 + 7, 1), 0xFF0000FF));
    EXPECT_TRUE(colorNear(screen.pixel(5, 6), 0xFF000000));
}
