/*
 * Checks the moves counters of the mobile and web HUD by changing the level's parameters, calling
 * UpdateHUD, letting stage time pass and reading the public state of the counter. The mobile
 * fixture keeps one counter attached to a stage and also follows its low-moves warning, which
 * waits out a quiet spell counted from the last refresh. Two clocks are at work: stage time drives
 * the warning, the pulse and the entry, while the floating "+10" text moves on the root clock that
 * the fixture installs as a hook. The web tests build a fresh stage for each goal and compare the
 * counter's place with a table.
 */
#include "GamePlay/HUD/MOB/MovesLeftHUD/MovesLeftHUD.h"
#include "GamePlay/HUD/MovesLeft/MovesLeftCountWarningAnimation.h"
#include "GamePlay/HUD/WEB/MovesLeftHUD/MovesLeftHUD.h"
#include "render/GamePlay/HUD/HUDTestStage.h"

#include "Common/Utils/FloatingText.h"
#include "Common/Utils/RasterDigitText.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"

#include <gtest/gtest.h>

namespace {

using hudtest::HUDTestStage;
using hudtest::LevelXml;

struct MobileMovesLeft : ::testing::Test {
    MobileMovesLeft()
    {
        // The hook holds its own shared copy of the clock, so the clock lives as long as the hook
        // is set. The destructor clears it because the hook is global and would carry over into
        // later tests.
        ServiceHooks::Get().rootClock = [clock = rootClock] { return clock; };
        counter->AddToParent(stage.Stage());
        counter->UpdateHUD();
        counter->OnResize();
        counter->OnNormalizeCoords();
    }
    ~MobileMovesLeft() override
    {
        counter->Delete();
        ServiceHooks::Get().rootClock = nullptr;
    }
    // Changing the parameter alone leaves the screen as it was; the refresh brings the digits and
    // the warning up to date and restarts the warning's quiet time.
    void Moves(int moves)
    {
        stage.parameters->MovesLeft(moves);
        counter->UpdateHUD();
    }
    const MovesLeftCountWarningAnimation& Warning() const { return *counter->Warning(); }

    // Members are built in this order and destroyed in reverse, so the stage with its level exists
    // before the counter is created and outlives it.
    HUDTestStage stage{true, 480, 320, LevelXml(4000, 1000, 2000, 3000, 12)};
    std::shared_ptr<engine::Clock> rootClock = std::make_shared<engine::Clock>();
    std::shared_ptr<MOB::MovesLeftHUD> counter = MOB::MovesLeftHUD::Create();
};

TEST_F(MobileMovesLeft, ShowsTheMovesLeftLessTheBonusMovesStarted)
{
    EXPECT_EQ(counter->Digits()->text(), "12");
    counter->IncBonusMovesStarted();
    counter->IncBonusMovesStarted();
    // Counted, but shown only at the next refresh.
    EXPECT_EQ(counter->Digits()->text(), "12");
    counter->UpdateHUD();
    // 12 moves less the 2 bonus moves started gives 10, while the parameter itself stays at 12.
    EXPECT_EQ(counter->Digits()->text(), "10");
    EXPECT_EQ(stage.parameters->MovesLeft(), 12);
    EXPECT_EQ(counter->Title()->text(), "Moves");
    stage.Shot("hud_mob_moves_counter");
}

TEST_F(MobileMovesLeft, TheWarningBurstsAfterQuietAtFiveOrFewerAndStopsAboveFive)
{
    Moves(6);
    EXPECT_FALSE(Warning().IsWarningOn());
    // Three seconds is twice the quiet time that would set off a burst if the warning were on.
    stage.Seconds(3);
    EXPECT_FALSE(Warning().IsBurstRunning());
    Moves(5);
    EXPECT_TRUE(Warning().IsWarningOn());
    stage.Seconds(1.4);
    EXPECT_FALSE(Warning().IsBurstRunning());
    // Scoring during cascades refreshes the counter and postpones the burst.
    counter->UpdateHUD();
    // 2.8 s have passed since the warning came on but only 1.4 s since the refresh, so there is
    // still no burst. The next 0.2 s bring the quiet to 1.6 s, past the 1.5 s needed.
    stage.Seconds(1.4);
    EXPECT_FALSE(Warning().IsBurstRunning());
    stage.Seconds(0.2);
    ASSERT_TRUE(Warning().IsBurstRunning());
    stage.Seconds(0.2);
    EXPECT_GT(counter->Digits()->scaleX(), 1.1f);
    stage.Shot("hud_mob_moves_warning");
    // More than five while it bursts: this burst finishes, no other follows.
    Moves(6);
    // The burst began about 0.3 s ago and lasts about 0.6 s, so another half second takes it past
    // its end, where the scale is back at 1 and the glow is off the display list.
    stage.Seconds(0.5);
    EXPECT_FALSE(Warning().IsBurstRunning());
    EXPECT_FLOAT_EQ(counter->Digits()->scaleX(), 1);
    EXPECT_EQ(Warning().Glow()->parent(), nullptr);
    stage.Seconds(3);
    EXPECT_FALSE(Warning().IsBurstRunning());
}

TEST_F(MobileMovesLeft, BurstsRepeatWithPausesUntilTheGameEnds)
{
    Moves(3);
    int bursts = 0;
    bool running = false;
    // Seven seconds of frames. With a cycle of about 2.1 s the bursts begin near 1.5, 3.6 and 5.7
    // s; a fourth would begin near 7.8 s, after the loop.
    for (int frame = 0; frame < 60 * 7; ++frame) {
        stage.Frames(1);
        // Counts only the change from still to running, since one burst spans many frames.
        if (Warning().IsBurstRunning() && !running)
            ++bursts;
        running = Warning().IsBurstRunning();
    }
    // 1.5 s of quiet and about 0.6 s of burst each.
    EXPECT_EQ(bursts, 3);
    counter->OnGameEnded();
    stage.Seconds(3);
    EXPECT_FALSE(Warning().IsBurstRunning());
}

TEST_F(MobileMovesLeft, AddedMovesFloatAPlusAndPulseThenCallBackOnce)
{
    int done = 0;
    Moves(4);
    // 1.5 s of quiet plus 0.2 s, so the digits are in mid-swell when the moves are added.
    stage.Seconds(1.7);
    ASSERT_TRUE(Warning().IsBurstRunning());
    counter->VisuallyAddMoves(10, [&] { ++done; });
    // The warning's swell gives way to the pulse at once; the number waits for a refresh.
    EXPECT_FLOAT_EQ(counter->Digits()->scaleX(), 1);
    EXPECT_EQ(counter->Digits()->text(), "4");
    // The newest child is the last one, so the floating text is found at the end of the stage's
    // list.
    const auto& floating = stage.Stage()->getChildAt(stage.Stage()->numChildren() - 1);
    const auto text = std::dynamic_pointer_cast<engine::TextField>(floating);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "+10");
    const float startX = text->x();
    // Advanced by hand, because the text floats on the root clock and not on the one behind
    // stage.Seconds.
    rootClock->advanceTime(0.3);
    EXPECT_GT(text->x(), startX);
    stage.Seconds(0.2);
    EXPECT_GT(counter->Sprite()->scaleX(), 1.3f);
    // 0.45 s of stage time in all: the pulse, above 1.3 after 0.2 s, is over and has called back.
    // The further second shows that the callback does not repeat.
    stage.Seconds(0.25);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(counter->Sprite()->scaleX(), 1);
    stage.Seconds(1);
    EXPECT_EQ(done, 1);
}

TEST_F(MobileMovesLeft, EntersFromAboveInLandscape)
{
    // Read before PrepareForLevelShowing, as the entry then moves the sprite away from its resting
    // place.
    const float restY = counter->Sprite()->y();
    counter->PrepareForLevelShowing();
    int done = 0;
    counter->OnShowingLevel([&] { ++done; });
    EXPECT_LT(counter->Sprite()->y(), 0);
    EXPECT_FLOAT_EQ(counter->Sprite()->alpha(), 0);
    stage.Seconds(0.75);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(counter->Sprite()->y(), restY, 0.51);
}

// Each parameter pairs a goal's XML with the x and y offsets expected for the counter's top left
// corner.
struct WebMovesLeft : ::testing::TestWithParam<std::pair<std::string, std::pair<double, double>>> {};

// The goal panel above the counter grows with the goal: the counter's place follows it.
TEST_P(WebMovesLeft, StandsBelowTheGoalPanel)
{
    const auto& [goal, place] = GetParam();
    HUDTestStage stage{false, 760, 650, LevelXml(4000, 1000, 2000, 3000, 20, goal)};
    const auto counter = WEB::MovesLeftHUD::Create();
    counter->UpdateHUD();
    counter->OnResize();
    const double w = counter->Background()->width();
    const double h = counter->Background()->height();
    // The sprite is placed by its centre, so half the background's size is added to the expected
    // corner.
    EXPECT_NEAR(counter->Sprite()->x(), place.first + w / 2, 1e-3);
    EXPECT_NEAR(counter->Sprite()->y(), 95 + h / 2 + place.second, 1e-3);
    int done = 0;
    counter->OnShowingLevel([&] { ++done; });
    // No time has passed on the stage: the web counter has no entry to wait for and calls back at
    // once.
    EXPECT_EQ(done, 1);
    counter->Delete();
}

const std::string RESOURCES = "<CollectResources><redBerry count=\"3\"/><greenBerry count=\"3\"/>";
// RESOURCES leaves its element open so that each case can add berries and close it. Each further
// kind of berry moves the counter down by 19: two kinds give 13, three give 32 and five give 70.
INSTANTIATE_TEST_SUITE_P(Goals, WebMovesLeft,
    ::testing::Values(std::make_pair(RESOURCES + "</CollectResources>", std::make_pair(21.0, 13.0)),
        std::make_pair(RESOURCES + "<blueBerry count=\"3\"/></CollectResources>", std::make_pair(21.0, 32.0)),
        std::make_pair(RESOURCES + "<blueBerry count=\"3\"/><orangeBerry count=\"3\"/><violetBerry count=\"3\"/></CollectResources>",
            std::make_pair(19.0, 70.0)),
        std::make_pair(std::string("<CollectPatterns><Pattern type=\"threeInLine\" color=\"red\"/></CollectPatterns>"),
            std::make_pair(21.0, 18.0)),
        std::make_pair(std::string("<CollectGingers><count value=\"4\"/></CollectGingers>"), std::make_pair(21.0, 13.0))));

} // namespace
