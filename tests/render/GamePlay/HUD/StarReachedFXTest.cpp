/*
 * Checks the burst shown when a star is reached: its course on the stage clock, its end state, its
 * restart and its deletion in mid-play. Start puts the effect on the clock and makes it visible,
 * and after two seconds it takes itself off, hides and calls back once. The fixture counts the
 * callbacks, so a missing or repeated one shows up in the number.
 */
#include "GamePlay/HUD/StarReachedFX/StarReachedFX.h"
#include "render/GamePlay/HUD/HUDTestStage.h"
#include "unit/Common/FatalText.h"

#include "engine/display/Image.h"

#include <gtest/gtest.h>

namespace {

struct StarReachedFXTest : ::testing::Test {
    hudtest::HUDTestStage stage{true, 120, 120, hudtest::LevelXml(4000, 1000, 2000, 3000)};
    std::shared_ptr<StarReachedFX> fx = std::make_shared<StarReachedFX>();
    int completions = 0;

    void SetUp() override
    {
        fx->AddToParent(stage.Stage());
        fx->X(60);
        fx->Y(60);
    }
    void Start()
    {
        fx->Start([this] { ++completions; });
    }
};

TEST_F(StarReachedFXTest, PlaysItsTwoSecondsOnTheClockAndCallsBackOnce)
{
    EXPECT_FALSE(fx->Sprite()->visible());
    Start();
    EXPECT_TRUE(stage.clock->contains(fx.get()));
    EXPECT_TRUE(fx->Sprite()->visible());
    stage.Seconds(0.5);
    stage.Shot("hud_star_burst_half_second");
    // The disc has collapsed, the stars fly out and the dust rose from its arc.
    EXPECT_FLOAT_EQ(fx->Disc()->scaleX(), 0);
    EXPECT_GT(fx->Star(0)->x(), StarReachedFX::STARS_INITIAL_RADIUS);
    EXPECT_LT(fx->Dust(2)->y(), -6);
    // Two seconds of frames in all bring the burst only to its end; the callback comes with the
    // next few frames.
    stage.Seconds(1.5);
    EXPECT_EQ(completions, 0);
    stage.Seconds(0.2);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(fx->Sprite()->visible());
    EXPECT_FALSE(stage.clock->contains(fx.get()));
    stage.Seconds(3);
    EXPECT_EQ(completions, 1);
}

TEST_F(StarReachedFXTest, ARestartLooksTheSameButSpinsOnFromWhereItStopped)
{
    Start();
    stage.Seconds(2.2);
    // The angles are read after the burst has ended. A restart resets scales and alphas but not
    // these, so the turning goes on without a jump.
    const float raysTurn = fx->RaysLayer()->rotation();
    const float starTurn = fx->Star(0)->rotation();
    Start();
    EXPECT_FLOAT_EQ(fx->RaysLayer()->rotation(), raysTurn);
    EXPECT_FLOAT_EQ(fx->Star(0)->rotation(), starTurn);
    EXPECT_FLOAT_EQ(fx->Disc()->scaleX(), static_cast<float>(StarReachedFX::DISC_INITIAL_SCALE));
    EXPECT_FLOAT_EQ(fx->Circle()->alpha(), 1);
    EXPECT_FLOAT_EQ(fx->Star(1)->scaleX(), 1);
}

TEST_F(StarReachedFXTest, OneLongStepAppliesTheClampedEndsAndEndsTheBurst)
{
    Start();
    // A single step longer than the whole burst. Values have to stop at their ends instead of
    // running past them: alphas and scales at 0, the circle at its initial scale plus 0.5.
    stage.clock->advanceTime(2.5);
    EXPECT_FLOAT_EQ(fx->RaysLayer()->alpha(), 0);
    EXPECT_FLOAT_EQ(fx->Circle()->alpha(), 0);
    EXPECT_FLOAT_EQ(fx->Disc()->scaleX(), 0);
    for (int i = 0; i < StarReachedFX::DUSTS; ++i)
        EXPECT_FLOAT_EQ(fx->Dust(i)->alpha(), 0) << i;
    for (int i = 0; i < StarReachedFX::STARS; ++i)
        EXPECT_FLOAT_EQ(fx->Star(i)->scaleX(), 0) << i;
    EXPECT_FLOAT_EQ(fx->Circle()->scaleX(), static_cast<float>(StarReachedFX::CIRCLE_INITIAL_SCALE + 0.5));
    EXPECT_EQ(completions, 1);
}

TEST_F(StarReachedFXTest, StartingAPlayingBurstIsFatalAndDeletingOneCallsNothing)
{
    Start();
    // FatalText runs the call and returns the fatal message, so the test goes on and can delete
    // the burst that is still playing.
    EXPECT_EQ(unittest::FatalText([&] { Start(); }), "[Error] StarReachedFX::Start - call when is active;l=0");
    fx->Delete();
    EXPECT_FALSE(stage.clock->contains(fx.get()));
    stage.Seconds(3);
    EXPECT_EQ(completions, 0);
    // Deleting twice is allowed.
    fx->Delete();
}

} // namespace
