/*
 * Tests helpers that place, flip, fit, align and mask display objects. Pivots, texture coordinates
 * and sizes are compared as numbers, and where the visible result matters the object is put on an
 * offscreen stage, a frame is rendered and pixels are read back. ResourceScale sets the resource
 * version for its scope, because default pivots are rounded under LOW but not under SIMPLE.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Common/Constants/ResourceVersion.h"
#include "Common/Utils/ClipRoutines.h"
#include "Common/Utils/DisplayObjectsRoutines.h"
#include "Common/Utils/ImageRoutines.h"
#include "Common/Utils/MaskedImage.h"
#include "Common/Utils/UtilFunctions.h"
#include "engine/bitmap/Bitmap.h"
#include "engine/display/FrameClip.h"
#include "engine/display/Quad.h"
#include "engine/render/Texture.h"
#include "support/OffscreenStage.h"
#include "support/ResourceScale.h"

using zestrel::test::colorNear;
using zestrel::test::OffscreenStage;
using zestrel::test::ResourceScale;

namespace {

std::shared_ptr<engine::Texture> Solid(int w, int h, std::uint32_t argb = 0xFFFFFFFF)
{
    return engine::Texture::fromBitmap(engine::Bitmap(w, h, argb));
}

// Corner order is top left, top right, bottom left, bottom right; the expected lists below rely on
// it.
std::vector<engine::Point> Corners(const engine::Image& image)
{
    return {image.texCoords(0), image.texCoords(1), image.texCoords(2), image.texCoords(3)};
}

} // namespace

TEST(ImageRoutines, DefaultImagePivotSnapsToTheGrid)
{
    OffscreenStage screen(32, 32);
    // The odd width is deliberate input: half of 33 is 16.5, which shows whether rounding takes
    // place, while half of 20 is whole either way.
    auto texture = Solid(33, 20);
    {
        // The inner block ends this scale before the LOW one is created, so the two do not
        // overlap.
        ResourceScale scale(ResourceVersion::SIMPLE);
        auto image = ImageRoutines::NewDefaultImage(texture);
        EXPECT_FLOAT_EQ(image->pivotX(), 16.5f);
        EXPECT_FLOAT_EQ(image->pivotY(), 10);
        EXPECT_FALSE(image->touchable());
        EXPECT_FLOAT_EQ(image->width(), 33);
    }
    ResourceScale scale(ResourceVersion::LOW);
    // Under LOW the centre 16.5 is rounded to 17.
    EXPECT_FLOAT_EQ(ImageRoutines::NewDefaultImage(texture)->pivotX(), 17);
    // With false the pivot is not centred and stays at the top left corner.
    auto corner = ImageRoutines::NewDefaultImage(texture, false);
    EXPECT_FLOAT_EQ(corner->pivotX(), 0);
    EXPECT_FLOAT_EQ(corner->pivotY(), 0);
    try {
        ImageRoutines::NewDefaultImage(nullptr);
        // Reached only if no exception was thrown for the null texture.
        FAIL();
    } catch (const FatalErrorException& e) {
        EXPECT_EQ(std::string(e.what()), "[Error] ImageRoutines::texture - texture is null;l=0");
    }
}

// A flip writes fixed coordinates for the four corners and does not toggle the current ones, so
// calls do not add up.
TEST(ImageRoutines, FlipsSetAllCornersAtOnce)
{
    OffscreenStage screen(32, 32);
    ResourceScale scale(ResourceVersion::LOW);
    auto image = ImageRoutines::NewDefaultImage(Solid(4, 4));
    using P = engine::Point;
    ImageRoutines::FlipImageHorz(*image);
    // The second call leaves the image flipped; a toggle would have restored it.
    ImageRoutines::FlipImageHorz(*image);
    EXPECT_EQ(Corners(*image), (std::vector<P>{P(1, 0), P(0, 0), P(1, 1), P(0, 1)}));
    // Replaces the horizontal flip, so the result is mirrored vertically only. Both directions at
    // once need FlipImageHorzVert.
    ImageRoutines::FlipImageVert(*image);
    EXPECT_EQ(Corners(*image), (std::vector<P>{P(0, 1), P(1, 1), P(0, 0), P(1, 0)}));
    ImageRoutines::FlipImageHorzVert(*image);
    EXPECT_EQ(Corners(*image), (std::vector<P>{P(1, 1), P(0, 1), P(1, 0), P(0, 0)}));
    ImageRoutines::SetDefaultUV(*image);
    EXPECT_EQ(Corners(*image), (std::vector<P>{P(0, 0), P(1, 0), P(0, 1), P(1, 1)}));
}

TEST(ImageRoutines, FlippedImageShowsMirroredPixels)
{
    OffscreenStage screen(32, 16, 0x000000);
    ResourceScale scale(ResourceVersion::LOW);
    engine::Bitmap bitmap(16, 16, 0xFF0000FF);
    bitmap.fillRect(0, 0, 8, 16, 0xFFFF0000);  // left half red
    // With a centred pivot the image would be drawn around the stage origin and three quarters of
    // it would lie outside the screen.
    auto image = ImageRoutines::NewDefaultImage(engine::Texture::fromBitmap(bitmap), false);
    ImageRoutines::FlipImageHorz(*image);
    screen.stage()->addChild(image);
    screen.renderFrame();
    // Column 2 was red and column 13 blue in the bitmap, so the swapped colours prove the
    // mirroring.
    EXPECT_TRUE(colorNear(screen.pixel(2, 8), 0xFF0000FF));
    EXPECT_TRUE(colorNear(screen.pixel(13, 8), 0xFFFF0000));
}

TEST(DisplayObjectsRoutines, FitInRectangleWorkedExample)
{
    struct Case {
        const char* mode;
        engine::Rectangle expected;
    };
    // The quad is 100 by 50 and the target 200 by 200, so the possible scales are 2 and 4.
    // SHOW_ALL takes the smaller: 200 by 100, centred at y = (200 - 100) / 2 = 50. NO_BORDER takes
    // the larger: 400 by 200, centred at x = (200 - 400) / 2 = -100.
    for (const Case& c : {Case{DisplayObjectsRoutines::SHOW_ALL, {0, 50, 200, 100}},
                          Case{DisplayObjectsRoutines::NO_BORDER, {-100, 0, 400, 200}}}) {
        auto quad = engine::Quad::create(100, 50);
        DisplayObjectsRoutines::FitInRectangle(*quad, 0, 0, 200, 200, c.mode);
        EXPECT_EQ(engine::Rectangle(quad->x(), quad->y(), quad->width(), quad->height()), c.expected) << c.mode;
    }
}

TEST(DisplayObjectsRoutines, GlobalPointAndAlignment)
{
    auto parent = std::make_shared<engine::DisplayObjectContainer>();
    parent->setX(10);
    auto quad = engine::Quad::create(20, 10);
    quad->setX(5);
    parent->addChild(quad);
    // The parent at 10 and the quad at 5 put the left edge at global x 15, and the quad covers x
    // 15 to 35 and y 0 to 10.
    EXPECT_TRUE(DisplayObjectsRoutines::IsGlobalPointOnDisplayObject(*quad, 16, 5));
    EXPECT_FALSE(DisplayObjectsRoutines::IsGlobalPointOnDisplayObject(*quad, 14.5, 5));
    EXPECT_FALSE(DisplayObjectsRoutines::IsGlobalPointOnDisplayObject(*quad, 16, 10.5));
    // The offset is in degrees, the rotation in radians. The vector points at 90 degrees, and 90
    // more make a half turn, which may be stored as pi or -pi; hence the absolute value.
    DisplayObjectsRoutines::AlignToVector(0, 5, *quad, 90);
    EXPECT_NEAR(std::fabs(quad->rotation()), M_PI, 1e-6);
    DisplayObjectsRoutines::AlignToVector(1, 1, *quad, 0);
    EXPECT_NEAR(quad->rotation(), M_PI / 4, 1e-6);
}

TEST(MaskedImage, BottomCoordinateIsLimitedToTheTexture)
{
    OffscreenStage screen(64, 160, 0x000000);
    engine::Bitmap bitmap(47, 132, 0xFFFF0000);
    bitmap.fillRect(0, 66, 47, 66, 0xFF00FF00);  // lower half green
    // The rectangle starts at 66 and is 132 high, so it would end at 198, beyond the texture's
    // 132. The lower coordinate is limited to 1.0, the upper one is 66 / 132 = 0.5, and the image
    // keeps the full height of 132.
    auto image = std::make_shared<MaskedImage>(engine::Texture::fromBitmap(bitmap), engine::Rectangle(0, 66, 47, 132));
    EXPECT_FLOAT_EQ(image->width(), 47);
    EXPECT_FLOAT_EQ(image->height(), 132);
    EXPECT_FLOAT_EQ(image->texCoords(0).y, 0.5f);
    EXPECT_FLOAT_EQ(image->texCoords(3).y, 1.0f);
    EXPECT_FLOAT_EQ(image->texCoords(3).x, 1.0f);
    screen.stage()->addChild(image);
    screen.renderFrame();
    screen.savePng("masked_image");
    // The lower half stretched over the whole quad: green from top to bottom.
    EXPECT_TRUE(colorNear(screen.pixel(20, 2), 0xFF00FF00));
    EXPECT_TRUE(colorNear(screen.pixel(20, 128), 0xFF00FF00));
    // Below the quad's 132 rows the background shows.
    EXPECT_TRUE(colorNear(screen.pixel(20, 140), 0xFF000000));
}

TEST(ClipRoutines, DefaultClip)
{
    OffscreenStage screen(16, 16);
    ResourceScale scale(ResourceVersion::SIMPLE);
    auto clip = ClipRoutines::NewDefaultClip({Solid(9, 6), Solid(9, 6)}, 24);
    EXPECT_FLOAT_EQ(clip->fps(), 24);
    EXPECT_FALSE(clip->touchable());
    // Half of 9, left unrounded under SIMPLE.
    EXPECT_FLOAT_EQ(clip->pivotX(), 4.5f);
    EXPECT_FLOAT_EQ(clip->pivotY(), 3);
}
