#include "engine/text/FontRegistry.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextRenderer.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>

using namespace engine;

namespace {

TextFormat format(float size, HAlign h = HAlign::Left, VAlign v = VAlign::Top)
{
    TextFormat f;
    f.font = "Roboto-Black";
    f.size = size;
    f.color = 0xFFFFFF;
    f.hAlign = h;
    f.vAlign = v;
    return f;
}

// Coverage of the text box's pixels: how many have any alpha.
int inkPixels(const TextImage& img, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x)
            if ((img.pixel(x, y) & 0xFF) > 40)
                ++n;
    return n;
}

void savePng(const TextImage& img, const std::string& name)
{
    std::filesystem::create_directories(ZESTREL_TEST_OUTPUT_DIR);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(img.pixels.data()), img.width,
                                                        img.height, 32, img.width * 4, SDL_PIXELFORMAT_RGBA32);
    IMG_SavePNG(s, (std::string(ZESTREL_TEST_OUTPUT_DIR) + "/" + name).c_str());
    SDL_FreeSurface(s);
}

} // namespace

TEST(FontRegistry, knowsTheRobotoFamilyAndFallsBackForUnknownNames)
{
    auto& fonts = FontRegistry::instance();
    EXPECT_TRUE(fonts.has("Roboto-Black"));
    EXPECT_TRUE(fonts.has("Roboto-Regular"));
    EXPECT_NE(fonts.face("Roboto-Black", 20, false), nullptr);
    EXPECT_NE(fonts.face("Verdana", 20, false), nullptr);
}

// A stand-in name draws in the first of its faces the host has, and is told apart from a name
// that fell back for want of its font.
TEST(FontRegistry, anAliasDrawsInTheFirstFaceThereIs)
{
    auto& fonts = FontRegistry::instance();
    EXPECT_FALSE(fonts.registerAlias("NoSuchStandIn", {"NoSuchFace", "NoOtherFace"}));
    EXPECT_FALSE(fonts.has("NoSuchStandIn"));
    ASSERT_TRUE(fonts.registerAlias("HeavyStandIn", {"NoSuchFace", "Roboto-Black", "Roboto-Regular"}));
    EXPECT_TRUE(fonts.has("HeavyStandIn"));
    EXPECT_EQ(fonts.face("HeavyStandIn", 18, false), fonts.face("Roboto-Black", 18, false));
    fonts.face("NoSuchFontAnywhere", 18, false);
    bool alias = false, unknown = false;
    for (const auto& use : fonts.uses()) {
        if (use.name == "HeavyStandIn" && !use.bold) {
            alias = true;
            EXPECT_FALSE(use.fallback);
            EXPECT_TRUE(use.source.ends_with("/Roboto-Black.ttf")) << use.source;
        }
        if (use.name == "NoSuchFontAnywhere") {
            unknown = true;
            EXPECT_TRUE(use.fallback);
        }
    }
    EXPECT_TRUE(alias && unknown);
}

TEST(TextLayout, metricsGrowWithTextAndSize)
{
    const TextOptions opts;
    auto small = TextLayout::make("Score", format(12), opts, 0, 0, 1.0f);
    auto big = TextLayout::make("Score", format(24), opts, 0, 0, 1.0f);
    auto longer = TextLayout::make("Score Score", format(12), opts, 0, 0, 1.0f);
    EXPECT_GT(small.textWidth(), 10.0f);
    EXPECT_NEAR(big.textWidth() / small.textWidth(), 2.0f, 0.25f);
    EXPECT_NEAR(big.textHeight() / small.textHeight(), 2.0f, 0.25f);
    EXPECT_GT(longer.textWidth(), 2 * small.textWidth());
    EXPECT_EQ(TextLayout::make("", format(12), opts, 0, 0, 1).textWidth(), 0.0f);
    // Metrics are in stage units whatever the resolution.
    auto doubled = TextLayout::make("Score", format(12), opts, 0, 0, 2.0f);
    EXPECT_NEAR(doubled.textWidth(), small.textWidth(), 2.0f);
    EXPECT_EQ(doubled.pixelSize(), 24);
    // Bold takes the font's bold face (or emboldens it) and so sets wider.
    TextFormat regular = format(20);
    regular.font = "Roboto-Regular";
    TextFormat bold = regular;
    bold.bold = true;
    EXPECT_GT(TextLayout::make("Score", bold, opts, 0, 0, 1).textWidth(),
              TextLayout::make("Score", regular, opts, 0, 0, 1).textWidth());
}

TEST(TextLayout, lineBreaksFollowTheSwitches)
{
    struct Case {
        const char* text;
        bool multiLine, wordWrap;
        size_t lines;
    } cases[] = {
        {"one two three four five six", true, true, 3},
        {"one two three four five six", true, false, 1},
        {"one\ntwo", true, false, 2},
        {"one\ntwo", false, false, 1},
        {"one\r\ntwo\n\nthree", true, true, 4},
    };
    for (const Case& c : cases) {
        TextOptions o;
        o.multiLine = c.multiLine;
        o.wordWrap = c.wordWrap;
        auto layout = TextLayout::make(c.text, format(16), o, 90, 0, 1.0f);
        EXPECT_EQ(layout.lines().size(), c.lines) << c.text << " ml=" << c.multiLine << " ww=" << c.wordWrap;
        if (c.wordWrap) {
            for (const auto& line : layout.lines())
                EXPECT_LE(line.width, 90) << line.text;
        }
    }
}

TEST(TextLayout, aWordWiderThanTheBoxIsBrokenBetweenCharacters)
{
    auto layout = TextLayout::make("Incomprehensibilities", format(20), TextOptions{}, 60, 0, 1.0f);
    ASSERT_GT(layout.lines().size(), 2u);
    std::string joined;
    for (const auto& line : layout.lines()) {
        EXPECT_LE(line.width, 60);
        joined += line.text;
    }
    EXPECT_EQ(joined, "Incomprehensibilities");
}

TEST(TextLayout, shrinkToFitFindsTheLargestSizeThatFits)
{
    TextOptions opts;
    opts.autoScale = true;
    opts.wordWrap = false;
    auto fitted = TextLayout::make("A rather long title text", format(30), opts, 100, 30, 1.0f);
    EXPECT_TRUE(fitted.fits());
    EXPECT_LT(fitted.fontSize(), 30.0f);
    EXPECT_LE(fitted.textWidth(), 100.5f);
    EXPECT_EQ(fitted.lines().size(), 1u);
    // One pixel larger would not fit.
    TextFormat bigger = format(fitted.fontSize() + 1);
    TextOptions plain = opts;
    plain.autoScale = false;
    EXPECT_FALSE(TextLayout::make("A rather long title text", bigger, plain, 100, 30, 1.0f).fits());

    // A text that fits keeps its size; without auto-scale nothing shrinks.
    EXPECT_EQ(TextLayout::make("Hi", format(18), opts, 100, 30, 1.0f).fontSize(), 18.0f);
    auto overflow = TextLayout::make("A rather long title text", format(30), plain, 100, 30, 1.0f);
    EXPECT_FALSE(overflow.fits());
    EXPECT_EQ(overflow.fontSize(), 30.0f);

    // With word wrap the text may take several lines, and the height decides.
    TextOptions wrapping;
    wrapping.autoScale = true;
    auto wrapped = TextLayout::make("one two three four five six seven", format(30), wrapping, 100, 60, 1.0f);
    EXPECT_TRUE(wrapped.fits());
    EXPECT_GT(wrapped.lines().size(), 1u);
    EXPECT_LE(wrapped.textHeight(), 60.5f);
}

TEST(TextRenderer, glyphsLandWhereTheAlignmentPutsThem)
{
    struct Case {
        HAlign h;
        VAlign v;
        int col, row; // which third of the box holds the ink
    } cases[] = {
        {HAlign::Left, VAlign::Top, 0, 0},
        {HAlign::Center, VAlign::Center, 1, 1},
        {HAlign::Right, VAlign::Bottom, 2, 2},
    };
    for (const Case& c : cases) {
        auto layout = TextLayout::make("I", format(20, c.h, c.v), TextOptions{}, 90, 90, 1.0f);
        TextImage img = TextRenderer::render(layout, format(20, c.h, c.v), 90, 90);
        ASSERT_EQ(img.width, 90);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                const int ink = inkPixels(img, col * 30, row * 30, col * 30 + 30, row * 30 + 30);
                if (row == c.row && col == c.col) {
                    EXPECT_GT(ink, 20) << col << "," << row;
                } else {
                    EXPECT_EQ(ink, 0) << col << "," << row;
                }
            }
    }
}

TEST(TextRenderer, cyrillicRendersAndFiltersDrawOutsideTheGlyphs)
{
    TextFormat f = format(28, HAlign::Center, VAlign::Center);
    f.color = 0xFFFFFF;
    auto layout = TextLayout::make("Привет, мир", f, TextOptions{}, 220, 50, 1.0f);
    TextImage plain = TextRenderer::render(layout, f, 220, 50);
    const int plainInk = inkPixels(plain, 0, 0, plain.width, plain.height);
    EXPECT_GT(plainInk, 300);

    GlowFilter glow;
    glow.color = 0xFF2000;
    glow.blurX = glow.blurY = 6;
    glow.strength = 3;
    glow.quality = 2;
    DropShadowFilter shadow;
    shadow.distance = 4;
    shadow.color = 0x000000;
    shadow.blurX = shadow.blurY = 2;
    TextImage filtered = TextRenderer::render(layout, f, 220, 50, {shadow, glow});
    savePng(filtered, "text_cyrillic_glow_shadow.png");
    EXPECT_GT(filtered.padLeft, 0);
    EXPECT_GT(inkPixels(filtered, 0, 0, filtered.width, filtered.height), plainInk * 2);

    // The glow is reddish where there was no glyph; glyph centres stay white.
    int red = 0, white = 0;
    for (int y = 0; y < filtered.height; ++y)
        for (int x = 0; x < filtered.width; ++x) {
            const uint32_t p = filtered.pixel(x, y);
            const int r = p >> 24, g = (p >> 16) & 0xFF, b = (p >> 8) & 0xFF, a = p & 0xFF;
            if (a > 200 && r > 200 && g < 80 && b < 60)
                ++red;
            if (a == 255 && r > 240 && g > 240 && b > 240)
                ++white;
        }
    EXPECT_GT(red, 100);
    EXPECT_GT(white, 100);
}

TEST(TextRenderer, dropShadowFallsInItsDirectionAndInnerStaysInside)
{
    TextFormat f = format(40, HAlign::Center, VAlign::Center);
    auto layout = TextLayout::make("H", f, TextOptions{}, 60, 60, 1.0f);
    DropShadowFilter down;
    down.distance = 8;
    down.angleDegrees = 90;
    down.blurX = down.blurY = 0;
    down.alpha = 1;
    TextImage img = TextRenderer::render(layout, f, 60, 60, {down});
    // Ink below the box's text but none above it beyond the glyph's own reach.
    const TextImage bare = TextRenderer::render(layout, f, 60, 60);
    int lowestBare = 0, lowest = 0, highestBare = bare.height, highest = img.height;
    for (int y = 0; y < bare.height; ++y)
        for (int x = 0; x < bare.width; ++x)
            if ((bare.pixel(x, y) & 0xFF) > 128) {
                lowestBare = std::max(lowestBare, y);
                highestBare = std::min(highestBare, y);
            }
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if ((img.pixel(x, y) & 0xFF) > 128) {
                lowest = std::max(lowest, y - img.padTop);
                highest = std::min(highest, y - img.padTop);
            }
    EXPECT_NEAR(lowest - lowestBare, 8, 1);
    EXPECT_EQ(highest, highestBare);

    DropShadowFilter inner = down;
    inner.inner = true;
    inner.color = 0xFF0000;
    TextImage in = TextRenderer::render(layout, f, 60, 60, {inner});
    EXPECT_EQ(in.padTop, 0);
    int redInside = 0;
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x) {
            EXPECT_EQ(in.pixel(x, y) & 0xFF, bare.pixel(x, y) & 0xFF) << "inner effects keep the alpha";
            const uint32_t p = in.pixel(x, y);
            if ((p & 0xFF) == 255 && (p >> 24) > 200 && ((p >> 16) & 0xFF) < 60)
                ++redInside;
        }
    EXPECT_GT(redInside, 20);
}
