/*
 * Renders small scenes to an offscreen stage and checks single pixels to cover custom programs,
 * render textures, blend modes and recovery after a lost context. A typical test builds display
 * objects, adds them to the stage, calls renderFrame and then reads pixels, so a pixel check
 * reflects the last rendered frame. The Gpu is one shared instance: programs, blend modes and
 * event listeners registered on it are addressed by name or id and are not tied to a test's stage.
 * Two display classes defined here override render to do their own drawing in the middle of a
 * frame, one into a texture and one with raw buffers.
 */
#include "support/OffscreenStage.h"

#include "engine/bitmap/Bitmap.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Mesh.h"
#include "engine/display/Quad.h"
#include "engine/render/BlendMode.h"
#include "engine/render/Gpu.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureAtlas.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace engine;
using zestrel::test::OffscreenStage;
using zestrel::test::colorNear;

namespace {

// Swaps red and blue and keeps green: plainly not what the built-in programs would draw.
const char* const SWAP_VERTEX = R"(#version 100
attribute vec2 aPosition;
attribute vec4 aColor;
uniform mat4 uMvp;
uniform vec4 vc[1];
varying lowp vec4 vColor;
void main() {
    vColor = aColor * vc[0];
    gl_Position = uMvp * vec4(aPosition, 0.0, 1.0);
}
)";
// The swizzle turns the mesh's orange (1, 0.5, 0, 1) into (0, 0.5, 1, 1), which reads back as
// 0xFF0080FF. Green and alpha stay in place, so a wrong result points at the red and blue channels
// or at the wrong program.
const char* const SWAP_FRAGMENT = R"(#version 100
varying lowp vec4 vColor;
void main() {
    gl_FragColor = vColor.bgra;
}
)";

// A right triangle with its square corner at the origin and legs of 40, so a local point is inside
// while x + y is below 40. The mesh refers to its program only by name; both tests that use it
// register "test.swap" before building it.
std::shared_ptr<Mesh> makeTriangleMesh() {
    std::vector<Vertex> v(3);
    v[0].x = 0;  v[0].y = 0;
    v[1].x = 40; v[1].y = 0;
    v[2].x = 0;  v[2].y = 40;
    for (auto& p : v) { p.r = 1; p.g = 0.5f; p.b = 0; p.a = 1; }
    return std::make_shared<Mesh>(v, std::vector<std::uint16_t>{0, 1, 2}, "test.swap");
}

// Goes through a real file to get encoded PNG data, which lets a texture be built from bytes as
// well as from a bitmap. Binary mode keeps the bytes unchanged on platforms that translate line
// ends. The name becomes a file in the test output, so callers need distinct names.
std::vector<std::uint8_t> pngBytes(const Bitmap& bitmap, const std::string& name) {
    std::string path = zestrel::test::testOutputPath(name);
    bitmap.savePng(path);
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace

TEST(CustomPrograms, MeshDrawsThroughItsProgramBetweenBatches) {
    OffscreenStage screen(64, 64, 0x000000);
    Gpu::instance().registerProgram("test.swap", SWAP_VERTEX, SWAP_FRAGMENT);
    auto below = Quad::create(64, 64, 0x0000FF);
    auto mesh = makeTriangleMesh();
    mesh->setX(10);
    mesh->setY(10);
    auto above = Quad::create(8, 8, 0xFFFFFF);
    above->setX(12);
    above->setY(12);
    screen.stage()->addChild(below);
    screen.stage()->addChild(mesh);
    screen.stage()->addChild(above);

    FrameStats stats = screen.renderFrame();
    screen.savePng("mesh_custom_program");
    // The mesh sits between the two quads in display order and uses another program, so the quads
    // cannot share a batch without changing what covers what.
    EXPECT_EQ(stats.drawCalls, 3); // quad batch, mesh, quad batch
    EXPECT_EQ(stats.triangles, 2 + 1 + 2);
    // Screen (25, 15) is (15, 5) inside the mesh, and 15 + 5 is below 40. It also lies clear of
    // the small white quad, which covers 12 to 20 on both axes. The point (45, 45) below is local
    // (35, 35), past the slanted edge.
    EXPECT_TRUE(colorNear(screen.pixel(25, 15), 0xFF0080FF)); // orange swapped to azure
    EXPECT_TRUE(colorNear(screen.pixel(14, 14), 0xFFFFFFFF)); // the later quad is on top
    EXPECT_TRUE(colorNear(screen.pixel(45, 45), 0xFF0000FF)); // outside the triangle

    mesh->setAlpha(0.5f); // vc[0] carries the alpha
    screen.renderFrame();
    // Half of the azure over the blue quad: green is 0x80 / 2 = 0x40, while blue gets one half
    // from the mesh and the other from the quad and stays 0xFF. The tolerance of 3 absorbs
    // rounding.
    EXPECT_TRUE(colorNear(screen.pixel(25, 15), 0xFF0040FF, 3)) << std::hex << screen.pixel(25, 15);

    // The two failures have different types: source that does not compile, here because of an
    // undeclared identifier, gives runtime_error, while selecting a name that was never registered
    // gives invalid_argument.
    EXPECT_THROW(Gpu::instance().registerProgram("test.broken", "#version 100\nvoid main() { nope; }", SWAP_FRAGMENT),
                 std::runtime_error);
    EXPECT_THROW(Gpu::instance().setProgram("test.unknown"), std::invalid_argument);
}

TEST(RenderTextures, TwoFactorModesCutAPictureToAMask) {
    OffscreenStage screen(64, 32, 0x404040);
    // Source times destination alpha, with the old destination dropped. Where the target's alpha
    // is 1 the picture is copied, where it is 0 the result is fully transparent, and on a soft
    // edge it is scaled in between.
    BlendMode::registerMode("forImageBlend", BlendFactor::DestinationAlpha, BlendFactor::Zero);
    BlendMode::registerMode("forAllBlend", BlendFactor::SourceAlpha, BlendFactor::OneMinusSourceAlpha);

    // The picture: left half red, right half green. The mask: an opaque circle.
    Bitmap pictureBits(32, 32, 0xFF00FF00);
    pictureBits.fillRect(0, 0, 16, 32, 0xFFFF0000);
    Bitmap maskBits(32, 32, 0x00000000);
    maskBits.fillCircle(16, 16, 12, 0xFFFFFFFF);
    auto picture = Image::create(Texture::fromBitmap(pictureBits));
    auto mask = Image::create(Texture::fromBitmap(maskBits));

    auto scratch = RenderTexture::create(32, 32);
    scratch->draw(*picture);
    auto result = RenderTexture::create(32, 32);
    // The mask has to be drawn first, because the picture's draw reads the alpha it leaves in the
    // target. In the opposite order the mask would be laid over the picture and nothing would be
    // cut.
    result->draw(*mask, nullptr, 1.0f, "forAllBlend");
    auto scratchImage = Image::create(scratch);
    result->draw(*scratchImage, nullptr, 1.0f, "forImageBlend");

    auto shown = Image::create(result);
    screen.stage()->addChild(shown);
    // The same result placed with a matrix: drawn into a persistent texture twice.
    auto twice = RenderTexture::create(32, 32);
    Matrix shift;
    shift.translate(-16, 0);
    twice->draw(*shown);
    twice->draw(*shown, &shift, 0.5f);
    auto twiceImage = Image::create(twice);
    twiceImage->setX(32);
    screen.stage()->addChild(twiceImage);
    screen.renderFrame();
    screen.savePng("render_texture_mask");

    EXPECT_TRUE(colorNear(screen.pixel(10, 16), 0xFFFF0000));  // picture inside the circle
    EXPECT_TRUE(colorNear(screen.pixel(22, 16), 0xFF00FF00));
    EXPECT_TRUE(colorNear(screen.pixel(1, 1), 0xFF404040));    // cut away: the stage shows
    EXPECT_TRUE(colorNear(screen.pixel(16, 2), 0xFF404040));
    std::uint32_t rim = screen.pixel(16, 4); // on the anti-aliased rim: partly covered
    EXPECT_GT(zestrel::test::redOf(rim) + zestrel::test::greenOf(rim), 0x50);

    // In the second texture the half-transparent copy, moved 16 left, lies over the first:
    // its green half over the first one's red, nothing over the first one's green.
    EXPECT_TRUE(colorNear(screen.pixel(32 + 10, 16), 0xFF808000, 3)) << std::hex << screen.pixel(42, 16);
    EXPECT_TRUE(colorNear(screen.pixel(32 + 22, 16), 0xFF00FF00));
}

TEST(RenderTextures, ClearAndNonPersistentDraws) {
    OffscreenStage screen(32, 16, 0x000000);
    auto quad = Quad::create(4, 4, 0xFFFFFF);
    auto keep = RenderTexture::create(16, 16, true);
    // With the last argument false, each draw starts from an empty texture instead of adding to
    // what is there. The loop below gives both textures the same two draws, so this flag and the
    // initial clear are the only differences.
    auto fresh = RenderTexture::create(16, 16, false);
    keep->clear(0x0000FF, 1.0f);
    for (auto* target : {keep.get(), fresh.get()}) {
        target->draw(*quad);
        Matrix m;
        m.translate(8, 8);
        target->draw(*quad, &m);
    }
    auto a = Image::create(keep);
    auto b = Image::create(fresh);
    b->setX(16);
    screen.stage()->addChild(a);
    screen.stage()->addChild(b);
    screen.renderFrame();
    screen.savePng("render_texture_persistence");
    EXPECT_TRUE(colorNear(screen.pixel(1, 1), 0xFFFFFFFF));
    EXPECT_TRUE(colorNear(screen.pixel(9, 9), 0xFFFFFFFF));
    // The point (5, 12) is outside both 4 x 4 quads, which start at (0, 0) and (8, 8), so it shows
    // what the clear left.
    EXPECT_TRUE(colorNear(screen.pixel(5, 12), 0xFF0000FF));     // the clear colour stays
    EXPECT_TRUE(colorNear(screen.pixel(16 + 1, 1), 0xFF000000)); // not persistent: first draw gone
    EXPECT_TRUE(colorNear(screen.pixel(16 + 9, 9), 0xFFFFFFFF));
}

// Covers the different sources a texture can be restored from (encoded bytes, a bitmap, a redraw
// hook) together with a custom program, by comparing whole screenshots taken before and after the
// loss.
TEST(LostContext, EverythingComesBackToTheSamePixels) {
    OffscreenStage screen(96, 48, 0x203040);
    Gpu& gpu = Gpu::instance();
    gpu.registerProgram("test.swap", SWAP_VERTEX, SWAP_FRAGMENT);

    Bitmap bits(16, 16, 0xFFFFCC00);
    bits.fillCircle(8, 8, 6, 0xFF0066FF);
    auto fromBytes = Image::create(Texture::fromBytes(pngBytes(bits, "lost_context_source.png")));
    auto fromBitmap = Image::create(Texture::fromBitmap(bits));
    fromBitmap->setX(20);
    fromBitmap->setRotation(0.5f);
    auto mesh = makeTriangleMesh();
    mesh->setX(50);

    auto canvas = RenderTexture::create(24, 24);
    int hookRuns = 0;
    // Used for the first drawing and again by the hook, so the restored canvas must match the
    // original: its left 12 of 24 columns green, the rest transparent.
    auto drawCanvas = [&] {
        auto q = Quad::create(12, 24, 0x00FF00);
        canvas->draw(*q);
    };
    drawCanvas();
    // Set after the first drawing, so hookRuns counts restorations only. The lambda captures by
    // reference: it does not keep the canvas alive through its own hook, but it may run only while
    // this test's locals exist.
    canvas->setRestoreHook([&] { ++hookRuns; drawCanvas(); });
    auto canvasImage = Image::create(canvas);
    canvasImage->setX(66);
    canvasImage->setY(10);
    // The element type is spelled out because the four pointers have different types, and a plain
    // braced list could not be deduced.
    for (auto obj : std::initializer_list<std::shared_ptr<DisplayObject>>{fromBytes, fromBitmap, mesh, canvasImage})
        screen.stage()->addChild(obj);

    int created = 0;
    // At this event the textures counted as lost must already be restored, but render texture
    // hooks must not have run yet. A listener can therefore rely on ordinary textures, not on
    // redrawn canvases.
    auto listener = gpu.addEventListener(Event::CONTEXT_CREATED, [&](Event&) {
        ++created;
        EXPECT_EQ(hookRuns, 0); // hooks come after the listeners
        EXPECT_EQ(gpu.lostTextureCount(), gpu.restoredTextureCount());
    });

    screen.renderFrame();
    Bitmap before = screen.screenshot();
    screen.savePng("lost_context_before");

    gpu.loseContext();
    EXPECT_FALSE(gpu.hasContext());
    // At least three: the two images' textures and the canvas. The check is a lower bound, as
    // other textures may be alive too.
    EXPECT_GE(gpu.lostTextureCount(), 3);
    EXPECT_EQ(gpu.restoredTextureCount(), 0);
    screen.renderFrame(); // without a context nothing happens, nothing breaks
    gpu.restoreContext();
    // The listener refers to local variables while the Gpu outlives this test, so it has to be
    // removed before the function returns.
    gpu.removeEventListener(Event::CONTEXT_CREATED, listener);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(hookRuns, 1);
    EXPECT_EQ(gpu.restoredTextureCount(), gpu.lostTextureCount());

    screen.renderFrame();
    Bitmap after = screen.screenshot();
    screen.savePng("lost_context_after");
    int differing = 0;
    for (std::size_t i = 0; i < before.pixels().size(); ++i)
        if (!colorNear(before.pixels()[i], after.pixels()[i], 1)) ++differing;
    EXPECT_EQ(differing, 0);
    // Fixed colours are checked as well, since two equally empty screenshots would also show no
    // difference. Screen (70, 20) is canvas point (4, 10), in the green half, and (55, 5) is mesh
    // point (5, 5).
    EXPECT_TRUE(colorNear(screen.pixel(70, 20), 0xFF00FF00)); // the render texture was redrawn
    EXPECT_TRUE(colorNear(screen.pixel(55, 5), 0xFF0080FF));  // the mesh program is back
}

TEST(RenderTextures, AtlasOverARenderTextureAndReuploadedBitmaps) {
    OffscreenStage screen(64, 32, 0x000000);
    // A picture texture re-uploaded with new pixels, drawn into cells of a render texture.
    Bitmap picture(16, 16, 0xFFFF0000);
    auto pictureTexture = Texture::fromBitmap(picture);
    auto pictureImage = Image::create(pictureTexture);
    auto sheet = RenderTexture::create(32, 16);
    TextureAtlas atlas(sheet);
    sheet->draw(*pictureImage);
    atlas.addRegion("first", Rectangle(0, 0, 16, 16));
    picture.fill(0xFF00FF00);
    // Replaces the pixels inside the same texture object, so pictureImage draws green from here
    // on. The first cell stays red because the sheet holds its own copy of what was drawn earlier.
    pictureTexture->uploadBitmap(picture);
    Matrix cell;
    cell.translate(16, 0);
    sheet->draw(*pictureImage, &cell);
    atlas.addRegion("second", Rectangle(16, 0, 16, 16));

    auto first = Image::create(atlas.texture("first"));
    auto second = Image::create(atlas.texture("second"));
    second->setX(32);
    screen.stage()->addChild(first);
    screen.stage()->addChild(second);
    screen.renderFrame();
    screen.savePng("render_texture_atlas");
    EXPECT_TRUE(colorNear(screen.pixel(8, 8), 0xFFFF0000));
    EXPECT_TRUE(colorNear(screen.pixel(40, 8), 0xFF00FF00));
    EXPECT_TRUE(colorNear(screen.pixel(20, 8), 0xFF000000));

    // The re-uploaded bitmap is what comes back after a lost context.
    Gpu::instance().rebuildContext();
    // Added last at the origin, this image covers the atlas's first cell at (8, 8), so the check
    // sees the restored picture texture and not the sheet.
    auto again = Image::create(pictureTexture);
    screen.stage()->addChild(again);
    screen.renderFrame();
    EXPECT_TRUE(colorNear(screen.pixel(8, 8), 0xFF00FF00));
}

namespace {

// Uses the render hook: each frame it paints a stripe into its texture, then shows it.
class Painter : public Image {
public:
    // The base class is initialised before the member, so the pointer is still intact when Image
    // receives it and is moved only afterwards.
    explicit Painter(std::shared_ptr<RenderTexture> canvas) : Image(canvas), canvas_(std::move(canvas)) {}
    void render(Renderer& renderer, float parentAlpha) override {
        auto stripe = Quad::create(4, 16, 0xFFFF00);
        Matrix at;
        // Frame 0 paints columns 0 to 4, frame 1 columns 4 to 8, and so on. Earlier stripes remain
        // only because the canvas is persistent; on a 16 wide canvas the stripes run off the edge
        // after four frames.
        at.translate(float(4 * frame_++), 0);
        canvas_->draw(*stripe, &at);
        Image::render(renderer, parentAlpha);
    }

private:
    std::shared_ptr<RenderTexture> canvas_;
    int frame_ = 0;
};

} // namespace

TEST(RenderTextures, DrawingFromARenderHookAndClippingInsideTheTexture) {
    OffscreenStage screen(64, 32, 0x000080);
    // One sibling is drawn before the painter and one after it, to show that switching to the
    // canvas in mid-frame neither loses earlier drawing nor leaves later drawing aimed at the
    // texture.
    auto before = Quad::create(8, 8, 0xFF0000);
    before->setX(40);
    auto canvas = RenderTexture::create(16, 16);
    auto painter = std::make_shared<Painter>(canvas);
    auto after = Quad::create(8, 8, 0x00FF00);
    after->setX(48);
    screen.stage()->addChild(before);
    screen.stage()->addChild(painter);
    screen.stage()->addChild(after);

    // A clipped container drawn into a texture: the clip applies in the texture's space.
    auto clipped = std::make_shared<DisplayObjectContainer>();
    clipped->setClipRect(Rectangle(0, 4, 16, 4));
    clipped->addChild(Quad::create(16, 16, 0xFFFFFF));
    auto band = RenderTexture::create(16, 16);
    band->draw(*clipped);
    auto bandImage = Image::create(band);
    bandImage->setX(20);
    screen.stage()->addChild(bandImage);

    screen.renderFrame();
    // The second frame makes the painter add its second stripe at x = 4 to 8. Column 10 would be
    // reached only by a third.
    screen.renderFrame();
    screen.savePng("render_hook_and_texture_clip");
    EXPECT_TRUE(colorNear(screen.pixel(2, 8), 0xFFFFFF00));  // first stripe
    EXPECT_TRUE(colorNear(screen.pixel(6, 8), 0xFFFFFF00));  // second frame's stripe, persistent
    EXPECT_TRUE(colorNear(screen.pixel(10, 8), 0xFF000080)); // nothing yet; transparent shows stage
    EXPECT_TRUE(colorNear(screen.pixel(44, 4), 0xFFFF0000)); // the back buffer is still drawn into
    EXPECT_TRUE(colorNear(screen.pixel(52, 4), 0xFF00FF00));
    EXPECT_TRUE(colorNear(screen.pixel(28, 5), 0xFFFFFFFF)); // inside the band
    EXPECT_TRUE(colorNear(screen.pixel(28, 2), 0xFF000080));
    EXPECT_TRUE(colorNear(screen.pixel(28, 10), 0xFF000080));
}

namespace {

// Draws a textured quad the way game code does with its own buffers: matrix and alpha in
// vertex constants, attributes bound by hand, the batch finished first.
class RawQuad : public DisplayObject {
public:
    explicit RawQuad(std::shared_ptr<Texture> texture) : texture_(std::move(texture)) {
        // A new context makes the old buffers useless, so the listener only marks them stale and
        // the next render builds them again. It captures this, which is why the destructor must
        // unregister it.
        listener_ = Gpu::instance().addEventListener(Event::CONTEXT_CREATED, [this](Event&) { buffers_ = false; });
    }
    ~RawQuad() override { Gpu::instance().removeEventListener(Event::CONTEXT_CREATED, listener_); }

    void render(Renderer& renderer, float parentAlpha) override {
        Gpu& gpu = Gpu::instance();
        if (!buffers_) {
            vertices_ = gpu.createVertexBuffer(4, Vertex::FLOATS);
            indices_ = gpu.createIndexBuffer(6);
            // Corners run top left, top right, bottom left, bottom right, so the triangles 0-1-2
            // and 1-3-2 share the diagonal from 1 to 2.
            const std::uint16_t idx[6] = {0, 1, 2, 1, 3, 2};
            indices_->upload(idx, 0, 6);
            Vertex v[4];
            const float corners[4][2] = {{0, 0}, {16, 0}, {0, 16}, {16, 16}};
            for (int i = 0; i < 4; ++i) {
                v[i].x = corners[i][0];
                v[i].y = corners[i][1];
                v[i].u = corners[i][0] / 16;
                v[i].v = corners[i][1] / 16;
                // Turns coordinates within the region into coordinates within the underlying
                // texture. For the right half of a 32 wide sheet, u from 0 to 1 has to become 0.5
                // to 1; without this step the quad would show the whole sheet.
                texture_->adjustTexCoords(v[i].u, v[i].v);
            }
            // Passes the vertices as one run of floats starting at x, which depends on Vertex
            // being tightly packed with Vertex::FLOATS floats per vertex.
            vertices_->upload(&v[0].x, 0, 4);
            buffers_ = true;
        }
        // Quads queued so far must be drawn before the program, constants and blend mode change,
        // or they would end up above this quad instead of beneath it.
        renderer.finishBatch();
        gpu.setProgram("test.raw");
        const float alpha[4] = {parentAlpha, parentAlpha, parentAlpha, parentAlpha};
        float m[16], rows[16];
        // The matrix arrives column by column, while the shader takes a dot product with one row
        // per register. The x translation, for example, moves from m[12] to rows[3], which is
        // vc[1].w, where it is multiplied by the position's w of 1.
        renderer.mvpMatrix4(m);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) rows[r * 4 + c] = m[c * 4 + r]; // transposed: one row per register
        gpu.setVertexConstants(0, alpha, 1);
        gpu.setVertexConstants(1, rows, 4);
        gpu.setBlendMode("normal");
        gpu.setVertexBufferAt(0, *vertices_, Vertex::POSITION_OFFSET, 2);
        gpu.setVertexBufferAt(2, *vertices_, Vertex::TEXCOORDS_OFFSET, 2);
        // The program reads only a position and texture coordinates, so slot 1 is cleared rather
        // than left with whatever an earlier draw bound there.
        gpu.clearVertexBufferAt(1);
        gpu.setTextureAt(0, texture_.get());
        gpu.drawTriangles(*indices_, 0, 2);
        // Unbinds what this method bound, so the next draw does not start with this object's
        // texture or buffers attached.
        gpu.setTextureAt(0, nullptr);
        gpu.clearVertexBufferAt(0);
        gpu.clearVertexBufferAt(2);
    }

private:
    std::shared_ptr<Texture> texture_;
    std::shared_ptr<VertexBuffer> vertices_;
    std::shared_ptr<IndexBuffer> indices_;
    bool buffers_ = false;
    EventDispatcher::ListenerId listener_ = 0;
};

// Register 0 is filled by render with the alpha, so the matrix rows start at vc[1]. The uniform
// array must have five entries to match the 1 + 4 registers uploaded.
const char* const RAW_VERTEX = R"(#version 100
attribute vec2 aPosition;
attribute vec2 aTexCoords;
uniform vec4 vc[5];
varying mediump vec2 vTexCoords;
void main() {
    vec4 p = vec4(aPosition, 0.0, 1.0);
    gl_Position = vec4(dot(p, vc[1]), dot(p, vc[2]), dot(p, vc[3]), dot(p, vc[4]));
    vTexCoords = aTexCoords;
}
)";
const char* const RAW_FRAGMENT = R"(#version 100
varying mediump vec2 vTexCoords;
uniform sampler2D uTexture0;
void main() {
    gl_FragColor = texture2D(uTexture0, vTexCoords);
}
)";

} // namespace

TEST(CustomPrograms, OwnBuffersAndConstantsDrawAnAtlasRegionAndSurviveALostContext) {
    OffscreenStage screen(48, 16, 0x000000);
    Gpu::instance().registerProgram("test.raw", RAW_VERTEX, RAW_FRAGMENT);
    Bitmap sheet(32, 16, 0xFFFF0000);
    sheet.fillRect(16, 0, 16, 16, 0xFF00FFFF);
    TextureAtlas atlas(Texture::fromBitmap(sheet));
    atlas.addRegion("right", Rectangle(16, 0, 16, 16));
    auto raw = std::make_shared<RawQuad>(atlas.texture("right"));
    raw->setX(16);
    auto before = Quad::create(48, 16, 0x0000FF);
    screen.stage()->addChild(before);
    screen.stage()->addChild(raw);
    // One call for the batched blue quad and one for the raw quad's own drawTriangles, so direct
    // Gpu draws are counted in the frame statistics too.
    EXPECT_EQ(screen.renderFrame().drawCalls, 2);
    EXPECT_TRUE(colorNear(screen.pixel(24, 8), 0xFF00FFFF)); // the right half of the sheet only
    EXPECT_TRUE(colorNear(screen.pixel(8, 8), 0xFF0000FF));
    EXPECT_TRUE(colorNear(screen.pixel(40, 8), 0xFF0000FF));
    // Exercises the whole recovery path: the context event marks the raw quad's buffers stale, its
    // next render recreates them, and both the program and the sheet texture must be back for the
    // same cyan to appear.
    Gpu::instance().rebuildContext();
    screen.renderFrame();
    screen.savePng("custom_program_own_buffers");
    EXPECT_TRUE(colorNear(screen.pixel(24, 8), 0xFF00FFFF));
}
