/*
 * Drives SimpleButton through whole gestures and checks its state, position, trigger count and
 * click sound after them. A press takes the shared ButtonsMutex, a drag moves the button along up
 * to a limit, and a release frees the mutex and starts a glide back to the rest position. New
 * presses are ignored until that glide ends, so tests that press again first idle for 13 frames.
 * The remaining tests cover breathing, texture fallback, the hit area and hover.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Common/PopupsBase/SimpleButton.h"
#include "engine/display/Image.h"
#include "render/Common/PopupsBase/ButtonFixture.h"
#include "unit/Common/ScriptedRandom.h"

namespace {

class SimpleButtonTest : public ButtonFixture {
protected:
    // The button is 40 x 30, like its textures. All buttons made here add to the same mTriggers,
    // so a test with two buttons reads the sum. The stage keeps the button alive, and a caller may
    // drop the result.
    std::shared_ptr<SimpleButton> MakeButton(float x, float y, bool alive = false)
    {
        auto button = SimpleButton::Create(mUp, mHover, mDown, nullptr, std::make_shared<SimpleButtonScalingParams>(),
                                           alive);
        button->setX(x);
        button->setY(y);
        button->addEventListener(engine::Event::TRIGGERED, [this](engine::Event&) { ++mTriggers; });
        mScreen.stage()->addChild(button);
        return button;
    }

    // These initialisers run after the ButtonFixture base is complete, so the stage already exists
    // when the textures are made.
    std::shared_ptr<engine::Texture> mUp = Solid(40, 30, 0xFF3080E0);
    std::shared_ptr<engine::Texture> mHover = Solid(40, 30, 0xFF50A0FF);
    std::shared_ptr<engine::Texture> mDown = Solid(40, 30, 0xFF2050A0);
    int mTriggers = 0;
};

} // namespace

TEST_F(SimpleButtonTest, DragWithinLimitFollowsTriggersAndGlidesBack)
{
    auto button = MakeButton(50, 50);
    Press(60, 60);
    EXPECT_EQ(button->CurrentState(), SimpleButton::DOWN_STATE);
    EXPECT_EQ(button->Background()->texture(), mDown);
    EXPECT_EQ(ButtonsMutex::CurrentInstanceActive(), button);
    Move(67, 60);
    Move(75, 60);
    // The finger went from 60 to 75, so the button moves by the same 15, from 50 to 65.
    EXPECT_FLOAT_EQ(button->x(), 65);
    Release(75, 60);
    EXPECT_EQ(mTriggers, 1);
    EXPECT_EQ(mSounds, std::vector<std::string>{"button_click"});
    EXPECT_EQ(button->CurrentState(), SimpleButton::UP_STATE);
    EXPECT_EQ(ButtonsMutex::CurrentInstanceActive(), nullptr);
    // Part way through the glide the button must lie strictly between both ends, which rules out a
    // jump; after 13 idle frames it must be exactly at rest.
    Idle(6);
    EXPECT_GT(button->x(), 50.5f);
    EXPECT_LT(button->x(), 64.5f);
    Idle(7);
    EXPECT_FLOAT_EQ(button->x(), 50);
    EXPECT_FLOAT_EQ(button->y(), 50);
}

TEST_F(SimpleButtonTest, DragPastTheLimitStopsFollowingButStillTriggersInside)
{
    auto button = MakeButton(50, 50);
    Press(60, 60);
    Move(72, 60);   // +12
    Move(84, 60);   // +24: limit tested before this move, so it still follows
    EXPECT_FLOAT_EQ(button->x(), 74);
    Move(90, 60);   // now beyond 20: return starts, no more following
    const float stopped = button->x();
    // Had the button followed to 90, it would stand at 50 + 30 = 80.
    EXPECT_LT(stopped, 74.5f);
    Move(95, 60);
    EXPECT_LE(button->x(), stopped);
    // Still inside the current bounds (with margin): triggers.
    Release(static_cast<float>(button->x() + 20), 60);
    EXPECT_EQ(mTriggers, 1);
    Idle(20);
    EXPECT_FLOAT_EQ(button->x(), 50);
}

TEST_F(SimpleButtonTest, ReleaseOutsideNeitherTriggersNorClicks)
{
    auto button = MakeButton(50, 50);
    Press(60, 60);
    // A fast first move takes the button along; past the limit it lets go.
    Move(62, 85);
    EXPECT_FLOAT_EQ(button->y(), 75);
    Move(62, 110);
    // The button's lower edge was at 75 + 30 = 105 at the furthest, so a finger at 150 is well
    // outside. The state is back to up before the finger lifts.
    Move(62, 150);
    EXPECT_EQ(button->CurrentState(), SimpleButton::UP_STATE);
    Release(62, 150);
    EXPECT_EQ(mTriggers, 0);
    EXPECT_TRUE(mSounds.empty());
    EXPECT_EQ(ButtonsMutex::CurrentInstanceActive(), nullptr);
    EXPECT_FALSE(button->IsActiveNow());
}

TEST_F(SimpleButtonTest, SecondFingerCancelsTheTriggerNotTheSound)
{
    MakeButton(50, 50);
    // Finger 2 lands away from the button and stays down through the whole tap of finger 1.
    mTouches.press(200, 140, 2);
    Press(60, 60, 1);
    Release(60, 60, 1);
    EXPECT_EQ(mTriggers, 0);
    EXPECT_EQ(mSounds.size(), 1U);
}

TEST_F(SimpleButtonTest, PressesDuringTheGlideBackAreIgnored)
{
    auto button = MakeButton(50, 50);
    Press(60, 60);
    Release(60, 60);
    // The button never left its place, yet the return phase still runs after a release and blocks
    // this press. Its release adds no trigger either.
    Press(60, 60);
    EXPECT_EQ(button->CurrentState(), SimpleButton::UP_STATE);
    Release(60, 60);
    EXPECT_EQ(mTriggers, 1);
    Idle(13);
    Press(60, 60);
    Release(60, 60);
    EXPECT_EQ(mTriggers, 2);
}

TEST_F(SimpleButtonTest, OnePressAtATime)
{
    auto a = MakeButton(20, 20);
    auto b = MakeButton(120, 20);
    Press(30, 30, 1);
    Press(130, 30, 2);
    EXPECT_EQ(b->CurrentState(), SimpleButton::UP_STATE);
    EXPECT_FALSE(b->IsActiveNow());
    // The finger on b lifts first, so finger 1 is the only one down when a is released and a's
    // trigger counts. One trigger in total shows that b's press did nothing.
    Release(130, 30, 2);
    Release(30, 30, 1);
    EXPECT_EQ(mTriggers, 1);

    // Taking the pressed button off the stage frees the others at once.
    Idle(13);
    Press(30, 30, 3);
    EXPECT_EQ(ButtonsMutex::CurrentInstanceActive(), a);
    // No frame runs between the removal and the check: the mutex must be freed by the removal
    // itself. Finger 3 is still down when b is pressed.
    a->removeFromParent();
    EXPECT_EQ(ButtonsMutex::CurrentInstanceActive(), nullptr);
    Press(130, 30, 4);
    EXPECT_EQ(b->CurrentState(), SimpleButton::DOWN_STATE);
}

TEST_F(SimpleButtonTest, StillButtonKeepsItsScaleBreathingOneDoesNot)
{
    auto still = MakeButton(20, 20, false);
    Press(30, 30);
    // The qualified call reads the scale actually applied. The button's own scaleX and x report
    // the resting values, without breathing or the down offset.
    EXPECT_FLOAT_EQ(still->engine::DisplayObject::scaleX(), 1);
    Idle(30);
    EXPECT_FLOAT_EQ(still->engine::DisplayObject::scaleY(), 1);
    Release(30, 30);
    Idle(13);

    // The scripted zero has to be in place before the button is created, so that its phase starts
    // at 0.
    ScriptedRandom random({0.0});
    auto breathing = MakeButton(120, 20, true);
    // Phase 0: |sin| = 0 on x, |cos| = 1 on y.
    Frame();
    // One frame advances the phase by 1.7 / 60, about 0.0283. The width scale is then about 1.0028
    // and x about 119.94.
    const double phase = 1.7 / 60;
    EXPECT_NEAR(breathing->engine::DisplayObject::scaleX(), 1 + std::fabs(std::sin(phase)) * 0.1, 1e-5);
    EXPECT_NEAR(breathing->engine::DisplayObject::scaleY(), 1 + std::fabs(std::cos(phase)) * 0.1, 1e-5);
    // The centre stays put: x shifts left by half the growth of the width.
    EXPECT_NEAR(breathing->engine::DisplayObject::x(), 120 - 20 * std::fabs(std::sin(phase)) * 0.1, 1e-4);
    EXPECT_FLOAT_EQ(breathing->x(), 120);
    EXPECT_FLOAT_EQ(breathing->scaleX(), 1);
    // Pressed: the down offset joins in (the press frame advances the phase once more).
    Press(140, 35);
    EXPECT_NEAR(breathing->engine::DisplayObject::scaleX(), 1 + std::fabs(std::sin(2 * phase)) * 0.1 - 0.05, 1e-5);
}

TEST_F(SimpleButtonTest, MissingStateTexturesFallBackAndUpIsRequired)
{
    // Without hover and down textures the button still changes state but goes on showing the up
    // texture.
    auto button = SimpleButton::Create(mUp);
    mScreen.stage()->addChild(button);
    Press(10, 10);
    EXPECT_EQ(button->CurrentState(), SimpleButton::DOWN_STATE);
    EXPECT_EQ(button->Background()->texture(), mUp);
    EXPECT_FLOAT_EQ(button->width(), 40);
    try {
        SimpleButton::Create(nullptr);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "Texture cannot be null");
    }
}

TEST_F(SimpleButtonTest, HitAreaHasAMarginAndDisabledButtonsAreNotHit)
{
    auto button = MakeButton(50, 50);
    // The hit area reaches 5 beyond the texture on each side, so -4 hits and -6 misses. The bounds
    // include it: 50 - 5 = 45, and 40 + 10 = 50 wide.
    EXPECT_EQ(button->hitTest(engine::Point(-4, -4)), button);
    EXPECT_EQ(button->hitTest(engine::Point(-6, 10)), nullptr);
    engine::Rectangle bounds;
    button->getBounds(mScreen.stage().get(), bounds);
    EXPECT_EQ(bounds, engine::Rectangle(45, 45, 50, 40));
    button->setTouchable(false);
    EXPECT_EQ(button->hitTest(engine::Point(10, 10)), nullptr);
}

TEST_F(SimpleButtonTest, WebHoverAndTheHoverAfterAClick)
{
    ZestrelGame::SetIsMobile(false);
    auto button = MakeButton(50, 50);
    mTouches.hover(60, 60);
    Frame();
    EXPECT_EQ(button->CurrentState(), SimpleButton::HOVER_STATE);
    EXPECT_EQ(button->Background()->texture(), mHover);
    Press(60, 60);
    Release(60, 60);
    // The pointer still rests on the button after the click, so it goes back to hover and not to
    // up.
    EXPECT_EQ(button->CurrentState(), SimpleButton::HOVER_STATE);
    mTouches.hover(200, 140);
    Frame();
    EXPECT_EQ(button->CurrentState(), SimpleButton::UP_STATE);
    ZestrelGame::SetIsMobile(true);
}
