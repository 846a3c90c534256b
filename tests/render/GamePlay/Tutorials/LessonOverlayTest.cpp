// The lessons' overlay on an offscreen stage: the darkening with its holes, the corner
// frame's pulse and the sparkles strewn along outlines.
#include "GamePlay/Tutorials/Corners.h"
#include "GamePlay/Tutorials/FullScreenMask.h"
#include "GamePlay/Tutorials/Sparkle.h"
#include "GamePlay/Tutorials/SparklesController.h"
#include "Common/Utils/RandomSource.h"
#include "render/GamePlay/HUD/HUDTestStage.h"
#include "unit/Common/FatalText.h"

#include "engine/display/Image.h"
#include "engine/geom/Rectangle.h"
#include "engine/render/Gpu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using zestrel::test::colorNear;

namespace {

// 0x33 is 51, so multiplying by it leaves a fifth of each colour channel.
constexpr std::uint32_t GREY = 0xFF333333;
constexpr std::uint32_t WHITE = 0xFFFFFFFF;
// Has no alpha byte; the comparisons with screen pixels add an opaque one.
constexpr std::uint32_t BACKDROP = 0x3A6E2A;

struct LessonOverlayTest : ::testing::Test {
    hudtest::HUDTestStage stage{true, 480, 320, hudtest::LevelXml(4000, 1000, 2000, 3000)};
    // The hole the shape function draws; the tests move it.
    float holeX = 100, holeY = 50, holeRadius = 12;
    bool drawHole = true;
    // The function reads the fixture's fields each time it is called, so a moved hole shows at the
    // next redraw. The fields are declared above the mask so that they hold their values by the
    // time it is built.
    std::shared_ptr<FullScreenMask> mask = std::make_shared<FullScreenMask>([this] {
        engine::Shape shape;
        if (drawHole)
            shape.fillCircle(holeX, holeY, holeRadius, WHITE);
        return shape;
    });

    ~LessonOverlayTest() override { mask->Delete(); }

    std::uint32_t Texel(double stageX, double stageY) const
    {
        // One factor serves both axes, as the picture is a square over the longer side: stage
        // point (100, 50) falls on texel (106, 53) after the fractions are cut off.
        const double toTexels = FullScreenMask::TEXTURE_SIZE / 480.0;
        return mask->MaskBitmap().getPixel(static_cast<int>(stageX * toTexels), static_cast<int>(stageY * toTexels));
    }
};

TEST_F(LessonOverlayTest, HolesLandOnTheTexelsOfTheLongerSideAndTheRestIsGrey)
{
    // On a 480 × 320 stage the picture is 480 units square and a stage point lands on the
    // texel (x, y) × 512 / 480.
    EXPECT_EQ(Texel(holeX, holeY), WHITE);
    // Three units beyond the radius, clear of the circle's edge.
    EXPECT_EQ(Texel(holeX + holeRadius + 3, holeY), GREY);
    EXPECT_EQ(Texel(400, 300), GREY);
    EXPECT_EQ(Texel(holeX, 300), GREY);
    EXPECT_FLOAT_EQ(mask->MaskImage()->width(), 480);
    EXPECT_FLOAT_EQ(mask->MaskImage()->height(), 480);

    drawHole = false;
    // Clearing the flag does not touch the finished picture; only a redraw asks for the shape
    // again. An empty shape gives plain grey.
    mask->RedrawMask();
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{holeX, holeY}, {0, 0}, {479, 319}, {240, 160}})
        EXPECT_EQ(Texel(x, y), GREY) << x << "," << y;
}

TEST_F(LessonOverlayTest, MultipliedOverTheSceneItDarkensAllButTheHole)
{
    mask->AddToParent(stage.Stage());
    EXPECT_FALSE(mask->MaskImage()->visible());
    int faded = 0;
    mask->FadeIn(0.5, [&] { ++faded; });
    stage.Seconds(0.6);
    EXPECT_EQ(faded, 1);
    stage.Shot("lesson_mask_hole");
    // Draws the current state first, so that the pixels read next come from this frame.
    stage.Screen().renderFrame();
    const std::uint32_t inHole = stage.Screen().pixel(static_cast<int>(holeX), static_cast<int>(holeY));
    // The expected values use whole-number division: 0x3A is 58, and 58 * 51 / 255 gives 11; the
    // other channels give 22 and 8. The tolerance of 3 covers the rounding.
    const std::uint32_t outside = stage.Screen().pixel(300, 200);
    EXPECT_TRUE(colorNear(inHole, 0xFF000000 | BACKDROP, 3)) << std::hex << inHole;
    // 51 / 255 of each channel is left outside the holes.
    EXPECT_TRUE(colorNear(outside, 0xFF000000 | ((0x3A * 51 / 255) << 16) | ((0x6E * 51 / 255) << 8) | (0x2A * 51 / 255), 3))
        << std::hex << outside;
}

TEST_F(LessonOverlayTest, ALostContextRedrawsTheHolesForTheStageAsItIsNow)
{
    // Moved without a call to RedrawMask, so the new place can only come from the redraw after the
    // context is rebuilt.
    holeX = 300;
    holeY = 200;
    engine::Gpu::instance().rebuildContext();
    EXPECT_EQ(Texel(300, 200), WHITE);
    EXPECT_EQ(Texel(100, 50), GREY);
}

TEST_F(LessonOverlayTest, FadesRunOneAtATimeAndEachCallsBackOnce)
{
    int calls = 0;
    mask->FadeIn(0.5, [&] { ++calls; });
    // Either fade is refused while one is running, and the refused calls leave the first one
    // alone: it still ends on time and calls back once.
    EXPECT_NE(unittest::FatalText([&] { mask->FadeOut(0.5, nullptr); }).find("FullScreenMask::FadeOut - called when is active"),
              std::string::npos);
    EXPECT_NE(unittest::FatalText([&] { mask->FadeIn(0.5, nullptr); }).find("FullScreenMask::FadeIn - called when is active"),
              std::string::npos);
    stage.Seconds(0.6);
    EXPECT_EQ(calls, 1);
    // Each fade adds its own amount, so the sum tells which callbacks ran: 1 + 10 = 11, and 100
    // more if the deleted fade had called back.
    mask->FadeOut(0.5, [&] { calls += 10; });
    stage.Seconds(0.3);
    // The mask stays visible until the fade out has finished, and is hidden only at its end.
    EXPECT_TRUE(mask->MaskImage()->visible());
    stage.Seconds(0.3);
    EXPECT_EQ(calls, 11);
    EXPECT_FALSE(mask->MaskImage()->visible());
    // Deleted mid-fade, it calls nothing back.
    mask->FadeIn(0.5, [&] { calls += 100; });
    mask->Delete();
    stage.Seconds(1);
    EXPECT_EQ(calls, 11);
}

TEST_F(LessonOverlayTest, TheCornerFramePulsesAroundTwoCellsAndKeepsItsPhase)
{
    auto corners = std::make_shared<Corners>();
    corners->AddToParent(stage.Stage());
    corners->X(100);
    corners->Y(60);
    int calls = 0;
    corners->FadeIn(0.5, [&] { ++calls; });
    EXPECT_NE(unittest::FatalText([&] { corners->FadeOut(0.5, nullptr); }).find("Corners::FadeOut - called when is active"),
              std::string::npos);
    // A quarter period in: sin = 1, each corner 1 unit outward of its rest 3 units inside.
    stage.clock->advanceTime(std::numbers::pi / 14);
    const auto& images = corners->CornerImages();
    // The frame surrounds two cells, 40 by 80. From rest at 3 inside, one unit outward gives 2 on
    // the left and top, 40 - 3 + 1 = 38 on the right and 80 - 3 + 1 = 78 at the bottom.
    EXPECT_NEAR(images[0]->x(), 2, 1e-3);
    EXPECT_NEAR(images[0]->y(), 2, 1e-3);
    EXPECT_NEAR(images[1]->x(), 38, 1e-3);
    EXPECT_NEAR(images[2]->y(), 78, 1e-3);
    EXPECT_NEAR(images[3]->x(), 38, 1e-3);
    EXPECT_NEAR(images[3]->y(), 78, 1e-3);
    // One corner picture is turned to fit each place: a quarter turn at the top right, a half turn
    // at the bottom right.
    EXPECT_NEAR(images[1]->rotation(), std::numbers::pi / 2, 1e-5);
    EXPECT_NEAR(images[3]->rotation(), std::numbers::pi, 1e-5);
    stage.Seconds(0.5);
    EXPECT_EQ(calls, 1);
    stage.Shot("lesson_corner_frame");
    corners->FadeOut(0.5, [&] { ++calls; });
    stage.Seconds(0.6);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(corners->Container()->visible());
    // Off the clock now: the pulse waits where it stopped and goes on from there.
    const float stopped = images[0]->x();
    stage.Seconds(0.37);
    EXPECT_FLOAT_EQ(images[0]->x(), stopped);
    corners->Delete();
}

TEST_F(LessonOverlayTest, SparklesFollowTheirOutlinesWithFreshOffsetsEachTime)
{
    // A fixed seed makes the random offsets the same in every run, so the checks below cannot pass
    // or fail by chance.
    RandomSource::Seed(7);
    SparklesController sparkles;
    const engine::Rectangle hole(38, 38, 124, 84);
    sparkles.AddSparkleOnRectangle(hole);
    // Every 5 units along each side, two sides at a time.
    const std::size_t expected = 2 * (static_cast<std::size_t>(124 / 5) + 1) + 2 * (static_cast<std::size_t>(84 / 5) + 1);
    // 124 / 5 gives 24, plus one is 25, for two sides 50; 84 / 5 gives 16, plus one is 17, for two
    // sides 34. Together that makes 84 sparkles.
    ASSERT_EQ(sparkles.Sparkles().size(), expected);
    for (const auto& sparkle : sparkles.Sparkles()) {
        // A sparkle may stray up to 7 units from the side it belongs to; the extra 0.01 allows for
        // float rounding.
        const auto& image = sparkle->SparkleImage();
        const bool nearSide = std::abs(image->y() - hole.y) <= 7.01 || std::abs(image->y() - (hole.y + hole.height)) <= 7.01
            || std::abs(image->x() - hole.x) <= 7.01 || std::abs(image->x() - (hole.x + hole.width)) <= 7.01;
        EXPECT_TRUE(nearSide) << image->x() << "," << image->y();
        EXPECT_GE(image->alpha(), 0.1 - 1e-6);
        EXPECT_LE(image->alpha(), 0.9 + 1e-6);
    }
    // Kept for the last comparison, because FreeAll empties the list.
    const float firstX = sparkles.Sparkles().front()->SparkleImage()->x();
    sparkles.FreeAll();
    EXPECT_TRUE(sparkles.Sparkles().empty());

    sparkles.AddSparkleOnCircle(200, 150, 70);
    ASSERT_EQ(sparkles.Sparkles().size(), 90u);
    int large = 0;
    for (const auto& sparkle : sparkles.Sparkles()) {
        const auto& image = sparkle->SparkleImage();
        const double distance = std::hypot(image->x() - 200, image->y() - 150);
        // On a circle the offset goes outward only, from 70 to 77, so no sparkle falls inside the
        // hole.
        EXPECT_GE(distance, 70 - 1e-3);
        EXPECT_LE(distance, 77 + 1e-3);
        large += sparkle->IsLarge() ? 1 : 0;
        // Large sparkles are scaled between 0.6 and 0.8 and small ones between 0.2 and 0.4, so the
        // two sizes never overlap.
        EXPECT_NEAR(image->scaleX(), sparkle->IsLarge() ? 0.7 : 0.3, 0.1 + 1e-6);
    }
    EXPECT_GT(large, 0);
    EXPECT_LT(large, 90);
    sparkles.FreeAll();
    // The same rectangle without seeding again: the random sequence has moved on, so the first
    // sparkle lands elsewhere.
    sparkles.AddSparkleOnRectangle(hole);
    EXPECT_NE(sparkles.Sparkles().front()->SparkleImage()->x(), firstX);

    Sparkle twice;
    // The first start works without a parent list or clock being set up by the test; the second is
    // fatal because the sparkle is still active.
    twice.Start(nullptr, 1, 1);
    EXPECT_NE(unittest::FatalText([&] { twice.Start(nullptr, 1, 1); }).find("Sparkle::Start - called when is active"),
              std::string::npos);
    twice.Delete();
    sparkles.Delete();
}

}  // namespace
