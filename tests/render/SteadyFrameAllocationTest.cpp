// A frame of an unchanged scene must not touch the heap: the renderer reuses its
// vertex arrays, state stacks and scratch lists.
#include "support/OffscreenStage.h"

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Mesh.h"
#include "engine/display/Quad.h"
#include "engine/render/Gpu.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Atomic because the replaced operator new below runs on whichever thread allocates.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
} // namespace

// The sanitizers bring their own allocator; counting is for the normal build.
#if defined(__SANITIZE_ADDRESS__)
#define ZESTREL_COUNT_ALLOCATIONS 0
#else
#define ZESTREL_COUNT_ALLOCATIONS 1

// GCC cannot see that this new and delete are a pair.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
// Replaces the allocation function of the whole test program, so plain new on other threads counts
// too while counting is on. Direct malloc calls go unseen.
void* operator new(std::size_t size) {
    if (counting) ++allocations;
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The memory came from malloc, so both the plain and the sized form have to hand it to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#endif

using namespace engine;

TEST(SteadyFrame, RenderingAnUnchangedSceneAllocatesNothing) {
    if (!ZESTREL_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocation counting is off under the sanitizers";
    zestrel::test::OffscreenStage screen(64, 64);
    Gpu::instance().registerProgram("test.plain", R"(#version 100
attribute vec2 aPosition;
uniform mat4 uMvp;
void main() { gl_Position = uMvp * vec4(aPosition, 0.0, 1.0); }
)", R"(#version 100
void main() { gl_FragColor = vec4(1.0); }
)");
    auto texture = Texture::fromColor(8, 8, 0xFFFF8000);
    auto clipped = std::make_shared<DisplayObjectContainer>();
    clipped->setClipRect(Rectangle(0, 0, 32, 32));
    auto frozen = std::make_shared<DisplayObjectContainer>();
    frozen->setFrozen(true);
    for (int i = 0; i < 20; ++i) {
        auto image = Image::create(texture);
        image->setX(float(i));
        clipped->addChild(image);
        frozen->addChild(Quad::create(2, 2, 0x00FF00));
    }
    std::vector<Vertex> v(3);
    v[1].x = 10;
    v[2].y = 10;
    auto mesh = std::make_shared<Mesh>(v, std::vector<std::uint16_t>{0, 1, 2}, "test.plain");
    int frames = 0;
    mesh->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++frames; });
    screen.stage()->addChild(clipped);
    screen.stage()->addChild(frozen);
    screen.stage()->addChild(mesh);
    for (int i = 0; i < 3; ++i) { // warm up: buffers, frozen recording, scratch lists
        screen.stage()->advanceTime(1.0 / 60);
        screen.renderFrame();
    }
    // Reset only after the warm-up, whose allocations are allowed. Counting stops again before the
    // expectations, as the test framework may allocate for itself.
    allocations = 0;
    counting = true;
    for (int i = 0; i < 5; ++i) {
        screen.stage()->advanceTime(1.0 / 60);
        screen.renderFrame();
    }
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    // Three warm-up frames and five counted ones, which shows that the listener really ran while
    // nothing was allocated.
    EXPECT_EQ(frames, 8);
    // The clipped images, the frozen quads and the mesh with its own program need at least a draw
    // each, so an empty picture cannot pass.
    EXPECT_GE(screen.renderFrame().drawCalls, 3);
}
