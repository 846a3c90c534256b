/*
 * Tests the two loading screens and the page fade by stepping a clock by hand instead of waiting
 * for real time. The fixture gives each test a fresh clock, set as the game's root clock, and a
 * 320×480 visible stage; Frame() then moves the animations on by sixtieths of a second. Tests that
 * look at pixels also put the object under test on an OffscreenStage, whose size is set separately
 * from VisibleStage. Callbacks raise counters, so a test can tell a completion that ran once from
 * one that ran early, twice or not at all.
 */
#include "Common/GameOptions/VisibleStage.h"
#include "Common/Utils/UtilFunctions.h"
#include "LoadingScreens/MobileLoadingScreen.h"
#include "LoadingScreens/WebLoadingScreen.h"
#include "TopMostFade.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/core/MainThreadPoll.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "support/OffscreenStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using zestrel::test::OffscreenStage;

class LoadingScreensTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        clock = std::make_shared<engine::Clock>();
        ZestrelGame::SetRootClock(clock);
        SetStage(320, 480);
    }
    void TearDown() override { ZestrelGame::SetRootClock(nullptr); }

    static void SetStage(int w, int h)
    {
        VisibleStage::Width(w);
        VisibleStage::Height(h);
    }
    // Steps frame by frame instead of in one jump: Frame(15) is fifteen updates that add up to
    // 0.25 s.
    void Frame(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            clock->advanceTime(1.0 / 60);
    }

    std::shared_ptr<engine::Clock> clock;
};

TEST_F(LoadingScreensTest, ShowWithNoFadeUncoversOnTheNextFrame)
{
    OffscreenStage view(320, 480);
    MobileLoadingScreen screen;
    screen.SetParentSprite(view.stage());
    int showed = 0;
    screen.CallBackOnShowed([&] { ++showed; });
    EXPECT_FLOAT_EQ(screen.Cover()->alpha(), 1);
    screen.Show(0);
    EXPECT_TRUE(screen.IsShown());
    // Even a show of zero length completes through the clock, so the callback has not run yet when
    // Show returns.
    EXPECT_EQ(showed, 0);
    Frame();
    EXPECT_EQ(showed, 1);
    EXPECT_FLOAT_EQ(screen.Cover()->alpha(), 0);
    view.renderFrame();
    view.savePng("shell_mobile_loading_screen");
    // The logo sits in the middle, over the gradient; the corners show the gradient.
    EXPECT_GT(zestrel::test::alphaOf(view.pixel(5, 5)), 200);
    EXPECT_NE(view.pixel(160, 240), view.pixel(5, 5));
    screen.Delete();
}

TEST_F(LoadingScreensTest, HideDuringShowStopsTheShowFade)
{
    OffscreenStage view(320, 480);
    MobileLoadingScreen screen;
    screen.SetParentSprite(view.stage());
    int showed = 0;
    int hided = 0;
    screen.CallBackOnShowed([&] { ++showed; });
    screen.CallBackOnHided([&] { ++hided; });
    screen.Show();
    Frame(10);
    // Ten frames are about 0.17 s: the cover has begun to clear from 1 but is not yet half gone.
    const float midway = screen.Cover()->alpha();
    EXPECT_GT(midway, 0.5f);
    EXPECT_LT(midway, 1.0f);
    screen.Hide();
    // Forty frames, about 0.67 s, are enough for the hide fade to end.
    Frame(40);
    EXPECT_EQ(showed, 0);
    EXPECT_EQ(hided, 1);
    EXPECT_FALSE(screen.IsShown());
    EXPECT_FLOAT_EQ(screen.Cover()->alpha(), 1);
    screen.Delete();
}

TEST_F(LoadingScreensTest, MobileLogoFollowsTheStageOrientation)
{
    SetStage(320, 480);
    MobileLoadingScreen portrait;
    EXPECT_NEAR(portrait.Logo()->width(), 224, 0.5);
    // A logo 224 wide, centred on a stage 320 wide, has its left edge at 160 - 112 = 48.
    EXPECT_NEAR(portrait.Logo()->x(), 160 - 112, 0.5);
    SetStage(480, 320);
    // SetStage only changes the stored size, so the test asks for the new layout itself.
    portrait.OnResize();
    EXPECT_NEAR(portrait.Logo()->height(), 160, 0.5);
    EXPECT_NEAR(portrait.Gradient()->width(), 1.1 * 480, 0.5);
    portrait.Delete();
}

TEST_F(LoadingScreensTest, ProgressIsClampedAndOnlyANonNumberIsFatal)
{
    OffscreenStage view(760, 650);
    SetStage(760, 650);
    WebLoadingScreen screen;
    screen.SetParentSprite(view.stage());
    screen.ShowInstant();
    EXPECT_FLOAT_EQ(screen.FillWidth(), 0);
    // The full bar is 122 wide and never narrower than 10 once progress is set: 0.5 gives 61,
    // while 0 gives 10 and not 0. Ratios outside 0 to 1 count as the nearer end.
    const std::vector<std::pair<double, float>> cases = {{0, 10}, {0.5, 61}, {1, 122}, {1.01, 122}, {-0.1, 10}};
    for (const auto& [ratio, width] : cases) {
        screen.SetProgress(ratio);
        EXPECT_NEAR(screen.FillWidth(), width, 0.01) << ratio;
        EXPECT_DOUBLE_EQ(screen.Progress(), std::clamp(ratio, 0.0, 1.0)) << ratio;
    }
    // Besides the picture, this leaves a partly filled bar for the check after the next Show.
    screen.SetProgress(0.6);
    view.renderFrame();
    view.savePng("shell_web_loading_screen");
    EXPECT_THROW(screen.SetProgress(std::numeric_limits<double>::quiet_NaN()), FatalErrorException);
    MobileLoadingScreen mobile;
    EXPECT_NO_THROW(mobile.SetProgress(1.01));
    EXPECT_NO_THROW(mobile.SetProgress(-0.1));
    // Every show starts the fill empty again.
    screen.Show(0);
    EXPECT_FLOAT_EQ(screen.FillWidth(), 0);
    screen.Delete();
    mobile.Delete();
}

TEST_F(LoadingScreensTest, OwnGroupLoadsOncePerRun)
{
    // The load state is static and outlives a test, so it is cleared first; otherwise an earlier
    // load could make the first call complete at once.
    MobileLoadingScreen::ForgetResources();
    int first = 0;
    int second = 0;
    MobileLoadingScreen::LoadResources([&] { ++first; });
    // A second call completes at once, also while the first load runs.
    MobileLoadingScreen::LoadResources([&] { ++second; });
    EXPECT_EQ(second, 1);
    // The first completion arrives through the main thread poll. Ten rounds at most, so a lost
    // callback fails the check below instead of hanging.
    for (int i = 0; i < 10 && first == 0; ++i)
        engine::MainThreadPoll::pollAll();
    EXPECT_EQ(first, 1);
    MobileLoadingScreen::ForgetResources();
}

TEST_F(LoadingScreensTest, PageFadeCancelsARunningFadeAndHidesAtTheEnd)
{
    OffscreenStage view(320, 480);
    // White under the fade makes the black's alpha readable: at 0.5 the red channel is about 255 *
    // 0.5, or 128.
    view.stage()->addChild(engine::Quad::create(320, 480, 0xFFFFFF));
    TopMostFade fade(clock);
    fade.AddToParent(view.stage());
    int toBlack = 0;
    int back = 0;
    fade.FadeIn([&] { ++toBlack; });
    // A quarter second reaches half alpha, so the whole fade takes about 30 frames; the 31 used
    // below leave one to spare for rounding.
    Frame(15);
    EXPECT_NEAR(fade.Quad()->alpha(), 0.5, 0.05);
    view.renderFrame();
    view.savePng("shell_page_fade_half");
    EXPECT_NEAR(zestrel::test::redOf(view.pixel(160, 240)), 128, 12);
    // A new fade starts from the opposite end, and the old completion never runs.
    fade.FadeOut([&] { ++back; });
    EXPECT_FLOAT_EQ(fade.Quad()->alpha(), 1);
    Frame(31);
    EXPECT_EQ(toBlack, 0);
    EXPECT_EQ(back, 1);
    EXPECT_FALSE(fade.Quad()->visible());
    fade.FadeIn([&] { ++toBlack; });
    Frame(31);
    EXPECT_EQ(toBlack, 1);
    // Hidden after the fade to black too: the completion covers the screen itself.
    EXPECT_FALSE(fade.Quad()->visible());
}

} // namespace
