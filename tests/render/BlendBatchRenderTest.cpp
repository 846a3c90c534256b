/*
 * Checks the renderer by drawing small scenes offscreen and reading back pixels and draw call
 * counts, and checks the atlas by looking up names and regions. The drawing tests share one path:
 * make textures from bitmaps in memory, hang display objects on the stage, render a frame, then
 * sample points whose colour can be worked out by hand. The atlas helper builds a new sheet on
 * each call, so no test depends on another's textures. A change to the scene shows in the pixels
 * and counts after the next render, which is why the batching test renders again after each edit.
 */
#include "support/OffscreenStage.h"

#include "engine/bitmap/Bitmap.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/render/BlendMode.h"
#include "engine/render/Gpu.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureAtlas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace engine;
using zestrel::test::OffscreenStage;
using zestrel::test::colorNear;

namespace {

// Channels run from 0 to 1, alpha first. Each is clamped before scaling, so a sum above 1 stops at
// 255 and does not spill into the neighbouring byte; 0.5 gives 127.5, which rounds to 128.
std::uint32_t argb(float a, float r, float g, float b) {
    auto c = [](float v) { return std::uint32_t(std::lround(std::fmin(1.0f, std::fmax(0.0f, v)) * 255.0f)); };
    return (c(a) << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
}

// A 4x4-cell atlas of 16x16 solid cells; cell i has a colour of its own.
std::uint32_t cellColor(int i) { return 0xFF000000u | std::uint32_t(0x10 * (i + 1)) << 16 | std::uint32_t(0xF0 - 0x0C * i) << 8 | 0x40; }

std::shared_ptr<TextureAtlas> makeAtlas() {
    Bitmap sheet(64, 64);
    std::string xml = "<TextureAtlas imagePath='sheet.png'>";
    // Cells run row by row, so cell05 sits at column 1, row 1, pixel (16, 16). Names are padded to
    // two digits, so the prefix cell1 matches cell10 to cell15 but not cell01.
    for (int i = 0; i < 16; ++i) {
        int x = (i % 4) * 16, y = (i / 4) * 16;
        sheet.fillRect(float(x), float(y), 16, 16, cellColor(i));
        xml += "<SubTexture name='cell" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "' x='" +
               std::to_string(x) + "' y='" + std::to_string(y) + "' width='16' height='16'/>";
    }
    // A trimmed entry: 8x8 of red drawn at offset (4, 2) inside a 16x16 frame.
    sheet.fillRect(0, 0, 8, 8, 0xFFFF0000); // overlaps cell00's corner on purpose
    // A negative frame offset moves the picture right and down inside its frame: -4 and -2 put the
    // 8x8 picture on columns 4 to 11 and rows 2 to 9.
    xml += "<SubTexture name='trimmed' x='0' y='0' width='8' height='8' frameX='-4' frameY='-2' frameWidth='16' frameHeight='16'/>";
    xml += "</TextureAtlas>";
    // The texture is made after the last fill so that it holds the red corner as well as the
    // cells.
    return std::make_shared<TextureAtlas>(Texture::fromBitmap(sheet), xml);
}

} // namespace

TEST(BlendModes, EachModeGivesItsPixelColour) {
    // Registered before the quads are made, because setBlendMode throws on a name it does not
    // know. These factors drop the source's own term and scale the background by the source
    // colour.
    BlendMode::registerMode("testModulate", BlendFactor::Zero, BlendFactor::SourceColor);
    struct Case {
        const char* mode;
        std::uint32_t expected; // over background (0.2, 0.4, 0.6), source (1, 0.5, 0) at alpha 0.5
    };
    // The source enters the blend premultiplied, as (0.5, 0.25, 0). Red under normal is 0.5 + 0.2
    // * (1 - 0.5) = 0.6, under add 0.5 + 0.2 = 0.7, and under multiply 0.5 * 0.2 + 0.2 * (1 - 0.5)
    // = 0.2. The last two modes also change alpha: none writes the source's 0.5 over the opaque
    // background, and testModulate multiplies 1 by 0.5.
    const Case cases[] = {
        {"normal", argb(1, 0.6f, 0.45f, 0.3f)},   {"add", argb(1, 0.7f, 0.65f, 0.6f)},
        {"multiply", argb(1, 0.2f, 0.3f, 0.3f)},  {"screen", argb(1, 0.6f, 0.55f, 0.6f)},
        {"none", argb(0.5f, 0.5f, 0.25f, 0.0f)},  {"testModulate", argb(0.5f, 0.1f, 0.1f, 0.0f)},
    };
    // One 16-pixel column for each case, so another case needs a wider target. The bytes 0x33,
    // 0x66 and 0x99 are exactly 0.2, 0.4 and 0.6 of 255.
    OffscreenStage screen(16 * 6, 16, 0x336699);
    int x = 0;
    for (const Case& c : cases) {
        auto quad = Quad::create(16, 16, 0xFF8000);
        quad->setAlpha(0.5f);
        quad->setBlendMode(c.mode);
        quad->setX(float(x));
        screen.stage()->addChild(quad);
        x += 16;
    }
    screen.renderFrame();
    screen.savePng("blend_modes");
    x = 0;
    for (const Case& c : cases) {
        // The middle of the column is sampled, away from its neighbours. The tolerance takes up
        // rounding, such as 0x80 being 128/255 and not quite 0.5.
        EXPECT_TRUE(colorNear(screen.pixel(x + 8, 8), c.expected, 3))
            << c.mode << ": got " << std::hex << screen.pixel(x + 8, 8) << " expected " << c.expected;
        x += 16;
    }

    // Warming every state over an atlas and an opaque picture draws nothing, and the next
    // frame still blends as before.
    Bitmap opaque(6, 10);
    opaque.fillRect(0, 0, 6, 10, 0xFF00FF00);
    const auto before = screen.screenshot().pixels();
    Gpu::instance().renderer().warmStates({makeAtlas()->texture(), Texture::fromBitmap(opaque), nullptr});
    // No frame is rendered between the two screenshots, so a difference here could come only from
    // the warming.
    EXPECT_EQ(screen.screenshot().pixels(), before);
    screen.renderFrame();
    EXPECT_EQ(screen.screenshot().pixels(), before);

    EXPECT_THROW(Quad::create(1, 1)->setBlendMode("noSuchMode"), std::invalid_argument);
    EXPECT_THROW(BlendMode::registerMode("normal", BlendFactor::One, BlendFactor::One), std::invalid_argument);
}

TEST(Batching, ImagesOfOneAtlasAreOneDrawCall) {
    auto atlas = makeAtlas();
    OffscreenStage screen(160, 160, 0x000000);
    for (int i = 0; i < 100; ++i) {
        // The name must be padded as in makeAtlas, since the atlas returns null for a name it does
        // not hold.
        auto image = Image::create(atlas->texture("cell" + std::string(i % 16 < 10 ? "0" : "") + std::to_string(i % 16)));
        image->setX(float((i % 10) * 16));
        image->setY(float((i / 10) * 16));
        screen.stage()->addChild(image);
    }
    FrameStats stats = screen.renderFrame();
    screen.savePng("batching_atlas");
    // All hundred images share texture, blend mode and program, so they form one run; at two
    // triangles each that makes 200.
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(stats.triangles, 200);
    EXPECT_GE(stats.renderSeconds, 0.0);
    EXPECT_TRUE(colorNear(screen.pixel(16 * 3 + 8, 8), cellColor(3)));
    // Column 5 of row 9 is image 95, which shows cell15, so this also proves that the single draw
    // reaches the last row.
    EXPECT_TRUE(colorNear(screen.pixel(16 * 5 + 8, 16 * 9 + 8), cellColor(95 % 16)));

    // Runs break where texture, blend mode or program change, and only there.
    auto other = Image::create(Texture::fromColor(4, 4, 0xFFFFFFFF));
    // Children are drawn in order, so the foreign texture at index 50 splits the run into 50
    // images, itself and 50 images.
    screen.stage()->addChildAt(other, 50);
    EXPECT_EQ(screen.renderFrame().drawCalls, 3);
    // The texture now matches its neighbours, which leaves the blend mode alone to keep the three
    // runs apart.
    other->setTexture(atlas->texture("cell01"));
    other->setBlendMode("add");
    EXPECT_EQ(screen.renderFrame().drawCalls, 3);
    other->setBlendMode("normal");
    EXPECT_EQ(screen.renderFrame().drawCalls, 1);
    // An untextured quad breaks the run as well: 10 images, the quad, then the other 91.
    screen.stage()->addChildAt(Quad::create(2, 2), 10);
    EXPECT_EQ(screen.renderFrame().drawCalls, 3);
}

TEST(Images, TrimFrameTintCornersAndClip) {
    auto atlas = makeAtlas();
    OffscreenStage screen(96, 32, 0x000000);

    auto trimmed = Image::create(atlas->texture("trimmed"));
    // The size is that of the frame, not of the 8x8 region packed in the sheet, so trimming does
    // not disturb layout.
    EXPECT_FLOAT_EQ(trimmed->width(), 16);
    EXPECT_FLOAT_EQ(trimmed->height(), 16);
    screen.stage()->addChild(trimmed);

    // Tint: white texture times the quad colour.
    auto tinted = Image::create(Texture::fromColor(16, 16, 0xFFFFFFFF));
    tinted->setColor(0x00FF00);
    tinted->setX(20);
    screen.stage()->addChild(tinted);

    // Flipped left to right by assigning all four corners.
    Bitmap halves(16, 16, 0xFF0000FF);
    halves.fillRect(0, 0, 8, 16, 0xFFFFFF00);
    auto flipped = Image::create(Texture::fromBitmap(halves));
    // Corners go top left, top right, bottom left, bottom right. Swapping u between 0 and 1 while
    // leaving v alone mirrors the picture without turning it over.
    flipped->setTexCoords(0, 1, 0);
    flipped->setTexCoords(1, 0, 0);
    flipped->setTexCoords(2, 1, 1);
    flipped->setTexCoords(3, 0, 1);
    flipped->setX(40);
    screen.stage()->addChild(flipped);

    // A clipped container: only its left 8 units show.
    auto clipped = std::make_shared<DisplayObjectContainer>();
    clipped->setX(60);
    // The rectangle is in the container's own coordinates, so with x at 60 it shows columns 60 to
    // 67 of a quad that would otherwise reach column 89.
    clipped->setClipRect(Rectangle(0, 0, 8, 32));
    clipped->addChild(Quad::create(30, 30, 0xFFFFFF));
    screen.stage()->addChild(clipped);

    // Smoothing off keeps a 2x2 checker crisp when enlarged 8 times.
    Bitmap checker(2, 2, 0xFF000000);
    checker.setPixel(0, 0, 0xFFFFFFFF);
    checker.setPixel(1, 1, 0xFFFFFFFF);
    auto crisp = Image::create(Texture::fromBitmap(checker));
    crisp->setSmoothing(false);
    crisp->setScale(8);
    crisp->setX(76);
    screen.stage()->addChild(crisp);

    screen.renderFrame();
    screen.savePng("images_trim_tint_clip");
    EXPECT_TRUE(colorNear(screen.pixel(2, 2), 0xFF000000));  // inside the frame but trimmed away
    EXPECT_TRUE(colorNear(screen.pixel(5, 3), 0xFFFF0000));  // the trimmed picture at (4, 2)
    EXPECT_TRUE(colorNear(screen.pixel(11, 9), 0xFFFF0000));
    EXPECT_TRUE(colorNear(screen.pixel(13, 11), 0xFF000000));
    EXPECT_TRUE(colorNear(screen.pixel(28, 8), 0xFF00FF00));
    EXPECT_TRUE(colorNear(screen.pixel(42, 8), 0xFF0000FF)); // blue half now on the left
    EXPECT_TRUE(colorNear(screen.pixel(53, 8), 0xFFFFFF00));
    EXPECT_TRUE(colorNear(screen.pixel(63, 8), 0xFFFFFFFF));
    EXPECT_TRUE(colorNear(screen.pixel(70, 8), 0xFF000000)); // clipped away
    // Columns 83 and 84 lie on either side of the edge between two texels; with smoothing on, both
    // would come out grey.
    EXPECT_TRUE(colorNear(screen.pixel(76 + 7, 7), 0xFFFFFFFF));
    EXPECT_TRUE(colorNear(screen.pixel(76 + 8, 7), 0xFF000000));
}

TEST(Atlas, NamesPrefixesAndBadInput) {
    auto atlas = makeAtlas();
    EXPECT_EQ(atlas->textures("cell").size(), 16u);
    EXPECT_EQ(atlas->names("cell1"), (std::vector<std::string>{"cell10", "cell11", "cell12", "cell13", "cell14", "cell15"}));
    EXPECT_EQ(atlas->texture("missing"), nullptr);
    auto cell = atlas->texture("cell05");
    EXPECT_FLOAT_EQ(cell->width(), 16);
    // Root regions are fractions of the whole sheet: 16 / 64 = 0.25.
    EXPECT_NEAR(cell->rootRegion().x, 0.25f, 1e-6f);
    EXPECT_NEAR(cell->rootRegion().y, 0.25f, 1e-6f);
    auto base = atlas->texture();
    EXPECT_THROW(TextureAtlas(base, "<nope"), std::runtime_error);
    // This region ends at 60 + 16 = 76, past the sheet's width of 64, and is refused when the
    // atlas is built.
    EXPECT_THROW(TextureAtlas(base, "<TextureAtlas><SubTexture name='a' x='60' y='0' width='16' height='4'/></TextureAtlas>"),
                 std::runtime_error);
}

TEST(Images, StageScaledToTheViewportScalesClipsToo) {
    OffscreenStage screen(64, 32, 0x000000);
    screen.stage()->setStageSize(32, 16); // two pixels per stage unit
    auto clipped = std::make_shared<DisplayObjectContainer>();
    // In pixels the clip spans columns 8 to 23, hence the samples at 7, 8, 23 and 24.
    clipped->setClipRect(Rectangle(4, 0, 8, 16));
    clipped->addChild(Quad::create(32, 8, 0xFFFFFF));
    screen.stage()->addChild(clipped);
    screen.renderFrame();
    EXPECT_FLOAT_EQ(screen.stage()->contentScaleFactor(), 2.0f);
    EXPECT_TRUE(colorNear(screen.pixel(7, 4), 0xFF000000));
    EXPECT_TRUE(colorNear(screen.pixel(8, 4), 0xFFFFFFFF));
    EXPECT_TRUE(colorNear(screen.pixel(23, 15), 0xFFFFFFFF));
    EXPECT_TRUE(colorNear(screen.pixel(24, 4), 0xFF000000));
    // The clip still allows row 16, but the quad is 8 units high and ends after row 15, so the
    // background shows.
    EXPECT_TRUE(colorNear(screen.pixel(10, 16), 0xFF000000));
}
