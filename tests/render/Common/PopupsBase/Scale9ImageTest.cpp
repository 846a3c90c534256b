/*
 * Checks the nine-cell image both as geometry and as rendered pixels. CornerTexture paints each
 * corner cell in its own colour and ThirdsSkin cuts the texture at one and two thirds, so a cap is
 * as large as a corner cell and a colour tells which cell reached a pixel. Tests set a size, then
 * read the vertices directly or render a frame and sample the screen. The size setters lay out the
 * vertices at once, while a changed skin texture waits for the next render.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Common/PopupsBase/PopupSkin.h"
#include "Common/PopupsBase/Scale9Image.h"
#include "Common/PopupsBase/UIMeshRenderer.h"
#include "Common/Utils/UtilFunctions.h"
#include "engine/bitmap/Bitmap.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/render/Gpu.h"
#include "engine/render/Program.h"
#include "engine/render/Texture.h"
#include "support/OffscreenStage.h"

using zestrel::test::colorNear;
using zestrel::test::OffscreenStage;

namespace {

constexpr std::uint32_t RED = 0xFFFF0000, BLUE = 0xFF0000FF, GREEN = 0xFF00FF00, YELLOW = 0xFFFFFF00,
                        MAGENTA = 0xFFFF00FF, BACK = 0xFF000000;

// A square texture of side 3 * cap: green body, a colour in each corner cell.
std::shared_ptr<engine::Texture> CornerTexture(int cap)
{
    // With cap 10 the bitmap is 30 x 30 and the coloured cells start at 0 and 20, leaving a green
    // cross between them.
    engine::Bitmap bitmap(3 * cap, 3 * cap, GREEN);
    bitmap.fillRect(0, 0, float(cap), float(cap), RED);
    bitmap.fillRect(float(2 * cap), 0, float(cap), float(cap), BLUE);
    bitmap.fillRect(0, float(2 * cap), float(cap), float(cap), YELLOW);
    bitmap.fillRect(float(2 * cap), float(2 * cap), float(cap), float(cap), MAGENTA);
    return engine::Texture::fromBitmap(bitmap);
}

std::shared_ptr<PopupSkin> ThirdsSkin(const std::shared_ptr<engine::Texture>& texture)
{
    return std::make_shared<PopupSkin>(1.0 / 3, 2.0 / 3, 1.0 / 3, 2.0 / 3, texture);
}

// The mesh is a 4 x 4 grid stored row by row, so the first four vertices are the top row and give
// the four column positions.
std::vector<float> Columns(const Scale9Image& image)
{
    std::vector<float> xs;
    for (int c = 0; c < 4; ++c) {
        xs.push_back(image.VertexData()[static_cast<size_t>(c)].x);
    }
    return xs;
}

// The first vertex of each row sits at index 0, 4, 8 and 12, and its y is the position of that
// row.
std::vector<float> Rows(const Scale9Image& image)
{
    std::vector<float> ys;
    for (int r = 0; r < 4; ++r) {
        ys.push_back(image.VertexData()[static_cast<size_t>(4 * r)].y);
    }
    return ys;
}

// The program stays current after a frame, which lets a test ask afterwards what the last draw
// used. No current program gives an empty name, so a comparison fails instead of dereferencing
// null.
std::string ProgramInUse()
{
    auto* program = engine::Gpu::instance().currentProgram();
    return program ? program->name() : "";
}

} // namespace

TEST(Scale9Image, CapsKeepTheirSizeThenShrinkIndependently)
{
    OffscreenStage screen(128, 96);
    auto image = std::make_shared<Scale9Image>(ThirdsSkin(CornerTexture(10)));
    struct Case {
        float width, height;
        std::vector<float> xs, ys;
    };
    // Caps are 10 on each side. At width 10 the two need 20, so both are halved to 5 and the
    // middle column vanishes; at height 12 they become 6 each. The other axis keeps its full caps,
    // and at width 20 the caps just fit with an empty middle.
    const Case cases[] = {
        {100, 30, {0, 10, 90, 100}, {0, 10, 20, 30}},
        {20, 60, {0, 10, 10, 20}, {0, 10, 50, 60}},
        {10, 60, {0, 5, 5, 10}, {0, 10, 50, 60}},
        {100, 12, {0, 10, 90, 100}, {0, 6, 6, 12}},
    };
    // One image goes through all sizes, so a cap shrunk in the third case must also grow back to
    // 10 in the fourth.
    for (const Case& c : cases) {
        image->setWidth(c.width);
        image->setHeight(c.height);
        EXPECT_EQ(Columns(*image), c.xs) << c.width << "x" << c.height;
        EXPECT_EQ(Rows(*image), c.ys) << c.width << "x" << c.height;
    }
}

TEST(Scale9Image, DrawsCornersAndMiddleInOneCall)
{
    OffscreenStage screen(128, 96);
    auto image = std::make_shared<Scale9Image>(ThirdsSkin(CornerTexture(10)));
    image->setWidth(100);
    image->setHeight(60);
    image->setX(10);
    image->setY(10);
    screen.stage()->addChild(image);
    // Both programs must exist before the first frame, so a later change of alpha finds its
    // program ready.
    EXPECT_TRUE(engine::Gpu::instance().hasProgram("UMR_o"));
    EXPECT_TRUE(engine::Gpu::instance().hasProgram("UMR_t"));

    const auto& stats = screen.renderFrame();
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(ProgramInUse(), "UMR_o");
    screen.savePng("scale9_corners");
    // The image covers x 10 to 110 and y 10 to 70. Samples at 13 fall in the left and top caps, x
    // 106 in the right cap (100 to 110) and y 66 in the bottom cap (60 to 70).
    EXPECT_TRUE(colorNear(screen.pixel(13, 13), RED));
    EXPECT_TRUE(colorNear(screen.pixel(106, 13), BLUE));
    EXPECT_TRUE(colorNear(screen.pixel(13, 66), YELLOW));
    EXPECT_TRUE(colorNear(screen.pixel(106, 66), MAGENTA));
    EXPECT_TRUE(colorNear(screen.pixel(60, 40), GREEN));
    // The top edge stretches sideways: green between the top corners.
    EXPECT_TRUE(colorNear(screen.pixel(60, 13), GREEN));
    // Five pixels beyond the right edge the stage must still show through.
    EXPECT_TRUE(colorNear(screen.pixel(115, 40), BACK));
}

TEST(Scale9Image, TintedProgramForOwnOrParentAlpha)
{
    OffscreenStage screen(64, 64);
    auto parent = std::make_shared<engine::DisplayObjectContainer>();
    auto image = std::make_shared<Scale9Image>(ThirdsSkin(CornerTexture(10)));
    image->setWidth(60);
    image->setHeight(60);
    parent->addChild(image);
    screen.stage()->addChild(parent);

    struct Case {
        float own, parentAlpha;
        const char* program;
        int red;
    };
    // Opaque red over the black stage gives 255 times the combined alpha: 0.5 alone gives about
    // 128, and 0.5 times 0.5 gives about 64. The tolerance of 3 absorbs rounding.
    for (const Case& c : {Case{1, 1, "UMR_o", 255}, Case{0.5f, 1, "UMR_t", 128}, Case{1, 0.5f, "UMR_t", 128},
                          Case{0.5f, 0.5f, "UMR_t", 64}}) {
        image->setAlpha(c.own);
        parent->setAlpha(c.parentAlpha);
        // IsTinted reports the image's own alpha only. With a parent at 0.5 and the image at 1 it
        // is false, yet the frame is drawn with UMR_t.
        EXPECT_EQ(image->IsTinted(), c.own < 1);
        screen.renderFrame();
        EXPECT_EQ(ProgramInUse(), c.program) << c.own << " " << c.parentAlpha;
        EXPECT_NEAR(zestrel::test::redOf(screen.pixel(3, 3)), c.red, 3) << c.own << " " << c.parentAlpha;
        EXPECT_EQ(zestrel::test::greenOf(screen.pixel(3, 3)), 0);
    }
    // The last case left the image at 0.5; the parent's alpha must not have been folded into the
    // image's own.
    EXPECT_FLOAT_EQ(image->alpha(), 0.5f);
}

TEST(Scale9Image, ReappearsUnchangedAfterALostContext)
{
    OffscreenStage screen(128, 96);
    auto image = std::make_shared<Scale9Image>(ThirdsSkin(CornerTexture(10)));
    image->setWidth(90);
    image->setHeight(50);
    image->setX(20);
    image->setY(20);
    screen.stage()->addChild(image);
    screen.renderFrame();
    const auto before = screen.screenshot();

    // The image gets no call between the two frames, so it has to restore whatever it keeps on the
    // GPU by itself. Comparing whole screenshots also catches a shifted or partly missing mesh.
    engine::Gpu::instance().rebuildContext();
    screen.renderFrame();
    screen.savePng("scale9_after_context_loss");
    const auto after = screen.screenshot();
    EXPECT_EQ(before.pixels(), after.pixels());
    EXPECT_TRUE(colorNear(screen.pixel(23, 23), RED));
    EXPECT_TRUE(colorNear(screen.pixel(106, 66), MAGENTA));
}

TEST(Scale9Image, NewSkinTextureShowsAfterReadjust)
{
    OffscreenStage screen(128, 96);
    auto skin = ThirdsSkin(CornerTexture(10));
    auto image = std::make_shared<Scale9Image>(skin);
    image->setWidth(100);
    image->setHeight(90);
    screen.stage()->addChild(image);
    screen.renderFrame();

    // A texture of caps 20 whose top-left cell is blue.
    engine::Bitmap bitmap(60, 60, GREEN);
    bitmap.fillRect(0, 0, 20, 20, BLUE);
    // Replacing the texture on the skin does not tell the images that use it; the readjust request
    // makes this one recompute its caps when it is next rendered.
    skin->TextureInstance(engine::Texture::fromBitmap(bitmap));
    image->ReadjustTextureOnNextRender();
    screen.renderFrame();
    // With the old caps of 10 this point lay in the green middle. It is blue only if both the new
    // texture and the new caps, 60 / 3 = 20, are in use.
    EXPECT_TRUE(colorNear(screen.pixel(15, 15), BLUE));
    EXPECT_EQ(Columns(*image), (std::vector<float>{0, 20, 80, 100}));
}

TEST(Scale9Image, SharedSkinSizesAndBounds)
{
    OffscreenStage screen(128, 96);
    auto skin = ThirdsSkin(CornerTexture(10));
    auto parent = std::make_shared<engine::DisplayObjectContainer>();
    // Two images share one skin but differ in size, so size must be kept in the image and not in
    // the skin.
    auto a = std::make_shared<Scale9Image>(skin);
    auto b = std::make_shared<Scale9Image>(skin);
    a->setWidth(40);
    a->setHeight(30);
    b->setWidth(80);
    b->setHeight(50);
    b->setX(30);
    b->setY(40);
    b->setPivotX(5);
    b->setPivotY(10);
    parent->addChild(a);
    parent->addChild(b);
    screen.stage()->addChild(parent);
    screen.renderFrame();
    EXPECT_FLOAT_EQ(a->width(), 40);
    EXPECT_FLOAT_EQ(b->width(), 80);
    engine::Rectangle bounds;
    b->getBounds(parent.get(), bounds);
    // The pivot is subtracted from the position: 30 - 5 = 25 and 40 - 10 = 30. In the image's own
    // space, checked next, the pivot plays no part.
    EXPECT_EQ(bounds, engine::Rectangle(25, 30, 80, 50));
    b->getBounds(b.get(), bounds);
    EXPECT_EQ(bounds, engine::Rectangle(0, 0, 80, 50));
    // Hit points are in the image's own coordinates, so 79, 49 is just inside the 80 x 50 area and
    // x 81 is just outside.
    EXPECT_EQ(b->hitTest(engine::Point(79, 49)), b);
    EXPECT_EQ(b->hitTest(engine::Point(81, 10)), nullptr);
    b->setTouchable(false);
    EXPECT_EQ(b->hitTest(engine::Point(10, 10)), nullptr);
}

TEST(Scale9Image, ScalingIsRefused)
{
    OffscreenStage screen(32, 32);
    auto image = std::make_shared<Scale9Image>(ThirdsSkin(CornerTexture(4)));
    // Reading the scale is refused as well as setting it. The size is changed through width and
    // height, which must go on working after the refusals.
    const struct {
        std::function<void()> call;
    } refused[] = {{[&] { (void)image->scaleX(); }}, {[&] { (void)image->scaleY(); }},
                   {[&] { image->setScaleX(2); }}, {[&] { image->setScaleY(2); }}};
    for (const auto& r : refused) {
        try {
            r.call();
            ADD_FAILURE() << "scaling was allowed";
        } catch (const FatalErrorException& e) {
            EXPECT_EQ(std::string(e.what()), "[Error] Scale9Image - scaling is denied;l=0");
        }
    }
    EXPECT_NO_THROW(image->setWidth(10));
    EXPECT_NO_THROW((void)image->height());
}
