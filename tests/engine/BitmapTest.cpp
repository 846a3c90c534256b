/*
 * Checks the bitmap's pixels after drawing, blending, scaling, decoding and saving, using small
 * images whose expected values can be worked out by hand. Colours are 0xAARRGGBB with straight
 * alpha. Exact comparisons are used where the result is fixed, and tolerances where rounding,
 * antialiasing or JPEG loss may shift it. The last test writes its image files to the test output
 * directory and reads them back.
 */
#include "engine/bitmap/Bitmap.h"
#include "engine/bitmap/Shape.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <vector>

using namespace engine;

namespace {
int alpha(std::uint32_t c) { return int(c >> 24); }
} // namespace

TEST(Bitmap, ShapesCoverEdgesPartially) {
    Bitmap b(20, 20);
    // The rectangle spans x 2.5 to 6.5, so columns 2 and 6 are half covered and 3 to 5 fully. Half
    // of 255 rounds to 0x80.
    b.fillRect(2.5f, 2, 4, 4, 0xFFFF0000);
    EXPECT_EQ(b.getPixel(2, 3), 0x80FF0000u); // half covered column: half alpha, same colour
    EXPECT_EQ(b.getPixel(3, 3), 0xFFFF0000u);
    EXPECT_EQ(b.getPixel(6, 3), 0x80FF0000u);
    EXPECT_EQ(b.getPixel(7, 3), 0u);

    Bitmap c(21, 21);
    // The top of the circle lies at 10.5 - 8 = 2.5, halfway through row 2, so row 1 stays empty.
    // The wide alpha range below leaves the exact coverage open.
    c.fillCircle(10.5f, 10.5f, 8, 0xFF00FF00);
    EXPECT_EQ(c.getPixel(10, 10), 0xFF00FF00u);
    EXPECT_EQ(c.getPixel(0, 0), 0u);
    int rimAlpha = alpha(c.getPixel(10, 2)); // the top edge passes through this pixel
    EXPECT_GT(rimAlpha, 40);
    EXPECT_LT(rimAlpha, 220);
    EXPECT_EQ(c.getPixel(10, 1), 0u);

    Bitmap r(20, 20);
    r.fillRoundRect(0, 0, 20, 20, 6, 0xFF0000FF);
    EXPECT_EQ(r.getPixel(0, 0), 0u);               // the corner is cut
    EXPECT_EQ(r.getPixel(10, 0), 0xFF0000FFu);     // straight edges stay crisp
    EXPECT_EQ(r.getPixel(0, 10), 0xFF0000FFu);
    // The centre of pixel (2, 2) is about 4.9 from the corner's centre (6, 6), inside the radius
    // of 6; that of (0, 0) is about 7.8 away.
    EXPECT_GT(alpha(r.getPixel(2, 2)), 0);
}

TEST(Bitmap, BlendsOverAndReadsWritesInBounds) {
    Bitmap b(4, 4, 0xFF0000FF);
    // Alpha 0x80 is 128/255, so red becomes 128 and the blue beneath keeps 127, while the result
    // stays opaque.
    b.fillRect(0, 0, 4, 4, 0x80FF0000);
    std::uint32_t p = b.getPixel(1, 1);
    EXPECT_EQ(alpha(p), 255);
    EXPECT_NEAR(int((p >> 16) & 0xFF), 128, 1);
    EXPECT_NEAR(int(p & 0xFF), 127, 1);
    // setPixel replaces the pixel without blending, so even a translucent value reads back
    // exactly.
    b.setPixel(3, 3, 0x12345678);
    EXPECT_EQ(b.getPixel(3, 3), 0x12345678u);
    b.setPixel(4, 0, 0xFFFFFFFF); // outside: ignored
    EXPECT_EQ(b.getPixel(4, 0), 0u);
    EXPECT_EQ(b.getPixel(-1, 0), 0u);

    std::vector<std::uint8_t> rgba;
    Bitmap half(1, 1, 0x80FF8000);
    half.toPremultipliedRgba(rgba);
    // Bytes run R, G, B, A. Green 0x80 times 128/255 is about 64, which is 0x40.
    EXPECT_EQ(rgba, (std::vector<std::uint8_t>{0x80, 0x40, 0x00, 0x80}));
}

TEST(Bitmap, SmoothScalingAveragesAndIgnoresTransparentColour) {
    Bitmap checker(4, 4, 0xFF000000);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            if ((x + y) % 2 == 0) checker.setPixel(x, y, 0xFFFFFFFF);
    // Each target pixel averages two white and two black ones, giving 127.5. The nearest mode
    // below must pick one source pixel, so no grey may appear.
    Bitmap small = checker.scaled(2, 2, true);
    EXPECT_NEAR(int((small.getPixel(0, 0) >> 8) & 0xFF), 128, 1);
    Bitmap nearest = checker.scaled(2, 2, false);
    std::uint32_t n = nearest.getPixel(0, 0);
    EXPECT_TRUE(n == 0xFFFFFFFFu || n == 0xFF000000u);

    // Transparent black next to opaque red must not darken the red when averaged.
    Bitmap edge(2, 1, 0x00000000);
    edge.setPixel(0, 0, 0xFFFF0000);
    // Alpha averages to about 128, but colour is weighted by alpha, so red stays 0xFF instead of
    // falling to half.
    std::uint32_t m = edge.scaled(1, 1, true).getPixel(0, 0);
    EXPECT_NEAR(alpha(m), 128, 1);
    EXPECT_EQ((m >> 16) & 0xFF, 0xFFu);

    Bitmap big = Bitmap(2, 2, 0xFF00FF00).scaled(5, 3);
    EXPECT_EQ(big.width(), 5);
    EXPECT_EQ(big.getPixel(4, 2), 0xFF00FF00u);
}

TEST(Bitmap, DecodeRejectsGarbageClearly) {
    std::vector<std::uint8_t> junk{1, 2, 3, 4, 5};
    try {
        Bitmap::decode(junk, "avatar.png");
        FAIL() << "garbage decoded";
    } catch (const std::runtime_error& e) {
        // The error must carry the name passed in, so that a failure can be traced to its image.
        EXPECT_NE(std::string(e.what()).find("avatar.png"), std::string::npos);
    }
    EXPECT_THROW(Bitmap::decode(nullptr, 0), std::runtime_error);
}

TEST(Bitmap, ShapesDrawThroughAScaleAndRejectRotation) {
    Shape holes;
    holes.fillRect(10, 10, 20, 10, 0xFFFFFFFF);
    holes.fillEllipse(60, 30, 10, 5, 0xFFFFFFFF);
    Bitmap b(64, 64, 0xFF333333);
    Matrix half;
    half.scale(0.5f, 0.5f);
    b.drawShape(holes, half);
    EXPECT_EQ(b.getPixel(6, 6), 0xFFFFFFFFu);   // (10..30, 10..20) became (5..15, 5..10)
    EXPECT_EQ(b.getPixel(16, 6), 0xFF333333u);
    EXPECT_EQ(b.getPixel(30, 15), 0xFFFFFFFFu); // ellipse centre (60, 30) -> (30, 15)
    EXPECT_EQ(b.getPixel(30, 18), 0xFF333333u); // ry 5 -> 2.5
    EXPECT_EQ(b.getPixel(33, 15), 0xFFFFFFFFu); // rx 10 -> 5
    // The scaled ellipse ends at x = 30 + 5 = 35, so column 36 keeps the background. Likewise its
    // lower edge is at 17.5, above row 18.
    EXPECT_EQ(b.getPixel(36, 15), 0xFF333333u);
    Matrix turned;
    turned.rotate(0.3f);
    EXPECT_THROW(b.drawShape(holes, turned), std::invalid_argument);
}

TEST(Bitmap, DecodesPngAndJpegBytes) {
    Bitmap source(8, 4, 0xFF2060A0);
    source.setPixel(0, 0, 0x80FF0000);
    std::string dir = std::string(ZESTREL_TEST_OUTPUT_DIR);
    std::filesystem::create_directories(dir);
    source.savePng(dir + "/bitmap_roundtrip.png");
    std::ifstream png(dir + "/bitmap_roundtrip.png", std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<std::uint8_t> pngBytes((std::istreambuf_iterator<char>(png)), std::istreambuf_iterator<char>());
    Bitmap back = Bitmap::decode(pngBytes, "roundtrip.png");
    EXPECT_EQ(back.width(), 8);
    EXPECT_EQ(back.getPixel(0, 0), 0x80FF0000u); // straight alpha survives
    EXPECT_EQ(back.getPixel(5, 2), 0xFF2060A0u);

    // JPEG through SDL_image's encoder, then our decoder.
    std::vector<std::uint8_t> rgba;
    source.toRgba(rgba);
    // The surface borrows the pixels, so rgba must outlive it. The pitch is 8 pixels of 4 bytes,
    // 32.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), 8, 4, 32, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(surface, nullptr);
    std::string jpgPath = dir + "/bitmap_roundtrip.jpg";
    ASSERT_EQ(IMG_SaveJPG(surface, jpgPath.c_str(), 95), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    std::ifstream jpg(jpgPath, std::ios::binary);
    std::vector<std::uint8_t> jpgBytes((std::istreambuf_iterator<char>(jpg)), std::istreambuf_iterator<char>());
    Bitmap photo = Bitmap::decode(jpgBytes, "photo.jpg");
    // JPEG has no alpha, so the pixel decodes as opaque, and its lossy colours get a tolerance of
    // 8. The pixel lies away from the red corner.
    std::uint32_t p = photo.getPixel(5, 2);
    EXPECT_EQ(p >> 24, 0xFFu);
    EXPECT_NEAR(int((p >> 16) & 0xFF), 0x20, 8);
    EXPECT_NEAR(int(p & 0xFF), 0xA0, 8);
}
