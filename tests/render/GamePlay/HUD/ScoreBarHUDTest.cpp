/*
 * Checks the score bars of the mobile and web HUD: how the score becomes fill height, digits and
 * lit stars, and where the star marks stand. The fixtures attach a bar to a stage, refresh it and
 * lay it out, and the tests then set a score and refresh again. On mobile the expected places come
 * from the bar's own progress origin and length, with derived fixtures changing only the stage
 * size or the level's scores. The web tests add the pop of the digits and the condition for the
 * forced win.
 */
#include "GamePlay/HUD/MOB/ScoreBarHUD/ScoreBarHUD.h"
#include "GamePlay/HUD/StarReachedFX/StarReachedFX.h"
#include "GamePlay/HUD/WEB/ScoreBarHUD/ScoreBarHUD.h"
#include "render/GamePlay/HUD/HUDTestStage.h"

#include "Common/Resources/GamePlayResourceGetters/GamePlayHUD_MOB_ResourceGetters.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayHUD_WEB_ResourceGetters.h"
#include "Common/Constants/CommonConstants.h"
#include "Common/GameOptions/StartParams.h"
#include "Common/Utils/RasterDigitText.h"
#include "engine/display/Image.h"

#include <gtest/gtest.h>

namespace {

using hudtest::HUDTestStage;
using hudtest::LevelXml;

// Marks are snapped to the pixel grid, half a unit at LD.
constexpr double SNAP = 0.51;

struct MobileScoreBar : ::testing::Test {
    // The defaults let TEST_F build the fixture without arguments, while the derived fixtures pass
    // their own size or level.
    explicit MobileScoreBar(int width = 480, int height = 320, std::string level = LevelXml(4000, 1000, 2000, 3000))
        : stage(true, width, height, level)
    {
        bar->AddToParent(stage.Stage());
        bar->UpdateHUD();
        bar->OnResize();
        bar->OnNormalizeCoords();
    }
    // Tests compare texture pointers with this one to tell whether a mark is lit.
    std::shared_ptr<engine::Texture> Lit() const
    {
        return ZestrelGame::GamePlayResourcesInstance()->GamePlayHUD_MOB_ResourceGettersInstance()->ScoreBarStar_Texture(2);
    }
    void Score(int score)
    {
        stage.SetScore(score);
        bar->UpdateHUD();
    }
    // The bar fills upwards, so a higher threshold has a smaller y: 1000 of 4000 stands three
    // quarters of the length below ProgressY. The maximum of 4000 is fixed here, so this suits
    // only levels that have it.
    double Mark(int threshold) const { return bar->ProgressY() + bar->MaxProgressLength() * (1 - threshold / 4000.0); }

    HUDTestStage stage;
    std::shared_ptr<MOB::ScoreBarHUD> bar = std::make_shared<MOB::ScoreBarHUD>();
};

TEST_F(MobileScoreBar, TheFillShowsTheLowerShareOfItsTextureUpFromTheBarsEnd)
{
    const double length = bar->MaxProgressLength();
    ASSERT_GT(length, 0);
    Score(1000);
    // 1000 of 4000 is a quarter, so the fill's top edge lies three quarters of the way down and
    // its height is the remaining quarter.
    EXPECT_NEAR(bar->Fill()->y(), bar->ProgressY() + length * 0.75, 1e-3);
    EXPECT_NEAR(bar->Fill()->height(), length * 0.25, 1e-3);
    // Vertices 0 and 1 are the upper edge and 2 belongs to the lower one. The texture is cropped
    // together with the fill, so its picture is not squeezed into the lower height.
    EXPECT_FLOAT_EQ(bar->Fill()->texCoords(0).y, 0.75f);
    EXPECT_FLOAT_EQ(bar->Fill()->texCoords(1).y, 0.75f);
    EXPECT_FLOAT_EQ(bar->Fill()->texCoords(2).y, 1.0f);
    // The cap rides on the fill and is never taller than the fill.
    EXPECT_FLOAT_EQ(bar->Cap()->y(), bar->Fill()->y());
    Score(10);
    // The fill is only 10 / 4000 of the length here, and the cap shrinks to the same height.
    EXPECT_NEAR(bar->Cap()->height(), length * 10 / 4000.0, 1e-3);
}

TEST_F(MobileScoreBar, MarksStandAtTheirThresholdsAndLightWithABurstWhenReached)
{
    for (int n = 0; n < 3; ++n)
        EXPECT_NEAR(bar->StarImage(n)->y(), Mark(1000 * (n + 1)), SNAP) << n;
    // One point short of the first threshold.
    Score(999);
    EXPECT_FALSE(bar->Burst(0)->IsActive());
    // Equal is enough; two thresholds in one update light together.
    Score(2000);
    EXPECT_TRUE(bar->Burst(0)->IsActive());
    EXPECT_TRUE(bar->Burst(1)->IsActive());
    EXPECT_FALSE(bar->Burst(2)->IsActive());
    EXPECT_EQ(bar->StarImage(1)->texture(), Lit());
    EXPECT_TRUE(bar->WhiteStar(1)->visible());
    EXPECT_FLOAT_EQ(bar->Burst(1)->X(), bar->StarImage(1)->x());
    stage.Seconds(0.3);
    stage.Shot("hud_mob_score_bar_two_stars_landscape");
    // 2.5 s after the stars were reached, the white flash over the star has gone.
    stage.Seconds(2.2);
    EXPECT_FALSE(bar->WhiteStar(1)->visible());
    EXPECT_EQ(bar->CurrentScore(), 2000);
}

TEST_F(MobileScoreBar, AScoreAboveTheMaximumShowsInFullOverAFullBar)
{
    Score(9000);
    EXPECT_EQ(bar->Digits()->text(), "9000");
    EXPECT_NEAR(bar->Fill()->height(), bar->MaxProgressLength(), 1e-3);
    // The score used for the fill is capped at the maximum, while the digits show the real 9000.
    EXPECT_EQ(bar->CurrentScore(), 4000);
    EXPECT_NEAR(bar->StarImage(2)->y(), Mark(3000), SNAP);
}

TEST_F(MobileScoreBar, TheEntryRaisesTheStarsFromTheBarsEndThenCallsBack)
{
    bar->PrepareForLevelShowing();
    EXPECT_FLOAT_EQ(bar->Sprite()->alpha(), 0);
    int done = 0;
    bar->OnShowingLevel([&] { ++done; });
    const double bottom = bar->ProgressY() + bar->MaxProgressLength();
    // The third star starts within its own height of the bar's lower end, far below its mark.
    EXPECT_GT(bar->StarImage(2)->y(), bottom - bar->StarImage(2)->height());
    // A resize during the entry leaves the stars where the entry has them.
    bar->OnResize();
    EXPECT_GT(bar->StarImage(2)->y(), bottom - bar->StarImage(2)->height());
    // 1.4 s and then 1.6 s bracket the end of the entry, so the callback comes neither early nor
    // late.
    stage.Seconds(1.4);
    EXPECT_EQ(done, 0);
    stage.Seconds(0.2);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(bar->Sprite()->alpha(), 1);
    // The tolerance is tighter than SNAP: the entry leaves the star exactly at its threshold.
    EXPECT_NEAR(bar->StarImage(2)->y(), Mark(3000), 1e-3);
    stage.Seconds(2);
    EXPECT_EQ(done, 1);
}

// Passes a level through and keeps the landscape size, so that the fixtures below need only a
// default constructor, which TEST_F requires.
struct OddLevelScoreBar : MobileScoreBar {
    explicit OddLevelScoreBar(std::string level) : MobileScoreBar(480, 320, std::move(level)) {}
};
struct ZeroMaximum : OddLevelScoreBar {
    ZeroMaximum() : OddLevelScoreBar(LevelXml(0, 1000, 2000, 3000)) {}
};
struct ThresholdsAtAndBeyondTheMaximum : OddLevelScoreBar {
    ThresholdsAtAndBeyondTheMaximum() : OddLevelScoreBar(LevelXml(4000, 1000, 4000, 5000)) {}
};

TEST_F(ZeroMaximum, ShowsTheDigitsButNoFillAndNoMarks)
{
    // With a maximum of 0 there is no share to compute, so the fill stays empty and no mark is
    // shown or lit, although the score is above the first threshold.
    Score(1500);
    EXPECT_EQ(bar->Digits()->text(), "1500");
    EXPECT_FLOAT_EQ(bar->Fill()->height(), 0);
    for (int n = 0; n < 3; ++n) {
        EXPECT_FALSE(bar->StarImage(n)->visible()) << n;
        EXPECT_FALSE(bar->Burst(n)->IsActive()) << n;
    }
}

TEST_F(ThresholdsAtAndBeyondTheMaximum, TheTopMarkLightsAtTheMaximumAndTheOneBeyondNever)
{
    // 4000 of 4000 puts the second mark at the very top of the bar. 5000 would lie a quarter of
    // the length above that, outside the bar.
    EXPECT_NEAR(bar->StarImage(1)->y(), bar->ProgressY(), SNAP);
    EXPECT_LT(bar->StarImage(2)->y(), bar->ProgressY());
    Score(6000);
    EXPECT_TRUE(bar->Burst(1)->IsActive());
    // The refresh compares thresholds with the capped score, 4000, which never reaches 5000 even
    // though 6000 was scored.
    EXPECT_FALSE(bar->Burst(2)->IsActive());
    // A later layout shows it lit once the uncapped score earns it.
    bar->OnResize();
    EXPECT_EQ(bar->StarImage(2)->texture(), Lit());
}

// Only the stage's shape differs: taller than wide, the mobile bar is turned to lie on its side.
struct PortraitScoreBar : MobileScoreBar {
    PortraitScoreBar() : MobileScoreBar(320, 480) {}
};

TEST_F(PortraitScoreBar, LiesAlongTheTopEdgeWithItsCounterAndBurstsUpright)
{
    Score(3200);
    engine::Rectangle bounds;
    bar->Sprite()->getBounds(stage.Stage(), bounds);
    // The bounds are taken in stage coordinates, so they include the sprite's turn. The bar ends
    // about one unit short of the stage's right edge.
    EXPECT_NEAR(bounds.right(), 320 - 1, 1.0);
    EXPECT_LT(bounds.top(), 5);
    EXPECT_GT(bounds.width, bounds.height);
    // Counter and burst turn back by a quarter so they stand upright on screen.
    EXPECT_NEAR(bar->Sprite()->rotation() + bar->CounterBackground()->rotation(), 0, 1e-5);
    EXPECT_NEAR(bar->Sprite()->rotation() + bar->Burst(0)->Sprite()->rotation(), 0, 1e-5);
    stage.Seconds(0.3);
    stage.Shot("hud_mob_score_bar_portrait");
}

struct WebScoreBar : ::testing::Test {
    WebScoreBar()
    {
        bar->AddToParent(stage.Stage());
        bar->UpdateHUD();
        bar->OnResize();
    }
    void Score(int score)
    {
        stage.SetScore(score);
        bar->UpdateHUD();
    }
    HUDTestStage stage{false, 120, 600, LevelXml(4000, 1000, 2000, 3000)};
    std::shared_ptr<WEB::ScoreBarHUD> bar = WEB::ScoreBarHUD::Create();
};

TEST_F(WebScoreBar, DigitsPopOnAChangeOnlyAndShrinkBackWithinHalfASecond)
{
    // The fixture has already refreshed once, so a refresh with an unchanged score does not start
    // the pop.
    EXPECT_DOUBLE_EQ(bar->ScoreTextScaleTime(), 0);
    Score(300);
    EXPECT_DOUBLE_EQ(bar->ScoreTextScaleTime(), 1);
    stage.Frames(1);
    // One frame after the change the digits are still close to double size.
    EXPECT_GT(bar->Digits()->scaleX(), 1.8f);
    stage.Seconds(0.2);
    // A second change while the digits are still shrinking starts the pop again from the full
    // value.
    Score(600);
    EXPECT_DOUBLE_EQ(bar->ScoreTextScaleTime(), 1);
    stage.Seconds(0.51);
    EXPECT_FLOAT_EQ(bar->Digits()->scaleX(), 1);
    bar->UpdateHUD();
    EXPECT_DOUBLE_EQ(bar->ScoreTextScaleTime(), 0);
}

TEST_F(WebScoreBar, ALitStarKeepsItsUnlitSizeAndALayoutNeverLightsOne)
{
    const float width = bar->StarImage(0)->width();
    // Set on the stage alone, so that the layout below is what brings the new score to the bar.
    stage.SetScore(2500);
    bar->OnResize();
    // The layout called the refresh, which lit the stars the score crossed.
    EXPECT_TRUE(bar->Burst(0)->IsActive());
    EXPECT_FLOAT_EQ(bar->StarImage(0)->width(), width);
    // Index 0 is the unlit picture. 2500 lies below the third threshold of 3000, so that star has
    // to keep it through a further layout.
    const auto unlit = ZestrelGame::GamePlayResourcesInstance()->GamePlayHUD_WEB_ResourceGettersInstance()->ScoreBarThreeStar_Texture(0);
    bar->OnResize();
    EXPECT_EQ(bar->StarImage(2)->texture(), unlit);
    stage.Seconds(0.3);
    stage.Shot("hud_web_score_bar");
}

TEST(WebScoreBarTestAid, APageParameterAloneNeverUnlocksTheForcedWin)
{
    StartParams::Init({{"environment", "test"}});
    HUDTestStage stage{false, 120, 600, LevelXml(4000, 1000, 2000, 3000)};
    const auto bar = WEB::ScoreBarHUD::Create();
    // The build constant alone decides. The page parameter set above does not change the answer,
    // and only the first star takes touches when the constant allows it.
    EXPECT_EQ(WEB::ScoreBarHUD::ForcedWinAllowed(), CommonConstants::DEVELOPER_BUILD);
    EXPECT_EQ(bar->StarImage(0)->touchable(), CommonConstants::DEVELOPER_BUILD);
    EXPECT_FALSE(bar->StarImage(1)->touchable());
    bar->Delete();
    // The start parameters are shared by the whole program, so they are emptied again for the
    // tests that follow.
    StartParams::Init({});
}

} // namespace
