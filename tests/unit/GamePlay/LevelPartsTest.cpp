// Small parts of the level screen that work without a board: the sound slots, the push-out
// motion and the turning of touch phases into taps and drags.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/AnimationUtils/QuillonTransitions.h"
#include "Common/Items/Item.h"
#include "Common/Units/Direction.h"
#include "GamePlay/Items/Displacementer.h"
#include "GamePlay/LevelField/ItemsHandlers/ItemHandlerBase.h"
#include "GamePlay/SoundDelayer/SoundDelayer.h"
#include "unit/Common/FatalText.h"
#include "unit/Common/ScriptedRandom.h"
#include "engine/display/DisplayObjectContainer.h"

TEST(SoundDelayer, ASlotLetsOneSoundThroughPerGap)
{
    ScriptedRandom random({0.5});
    SoundDelayer delayer;
    const int fall = delayer.GetNewDelayedSoundToken(0.06, 0.06, "ItemFallController");
    // A second registration of the name shares the slot and keeps its first times.
    EXPECT_EQ(delayer.GetNewDelayedSoundToken(1, 1, "ItemFallController"), fall);
    EXPECT_DOUBLE_EQ(delayer.Slot(fall).minTime, 0.06);
    const int vanish = delayer.GetNewDelayedSoundToken(0.05, 0.05, "BerryVanishFX");
    EXPECT_NE(vanish, fall);

    int played = 0;
    for (int i = 0; i < 20; ++i)
        played += delayer.PlaySound(nullptr, vanish) ? 1 : 0;
    EXPECT_EQ(played, 1);

    // With r = 0.5 the fall slot's gap is 0.09 s: 0.04 s later is too early, 0.13 s is not.
    EXPECT_TRUE(delayer.PlaySound(nullptr, fall));
    delayer.advanceTime(0.04);
    EXPECT_FALSE(delayer.PlaySound(nullptr, fall));
    delayer.advanceTime(0.09);
    EXPECT_TRUE(delayer.PlaySound(nullptr, fall));
    EXPECT_FALSE(delayer.PlaySound(nullptr, 99));
}

TEST(Displacementer, PushesOutByTheSummedForceAndSpringsBackExactly)
{
    QuillonTransitions::RegisterAll();
    auto sprite = std::make_shared<engine::DisplayObjectContainer>();
    sprite->setX(100);
    sprite->setY(50);
    Displacementer push(sprite);
    push.AddForce(10, 0);
    push.AddForce(0, 6);
    push.Start(0.15, Displacementer::PRESET_BULLET_MATCHES);
    EXPECT_FALSE(push.IsComplete());
    EXPECT_NE(unittest::FatalText([&] { push.Start(0, Displacementer::PRESET_BULLET_MATCHES); }), "");
    push.advanceTime(0.1);
    EXPECT_FLOAT_EQ(sprite->x(), 100);  // still waiting
    push.advanceTime(0.1);               // the delay runs out: the whole frame counts
    push.advanceTime(0.2);               // 0.3 s of motion: the end of the push-out
    EXPECT_NEAR(sprite->x(), 110, 0.01);
    EXPECT_NEAR(sprite->y(), 56, 0.01);
    push.advanceTime(0.35);
    EXPECT_TRUE(push.IsComplete());
    EXPECT_FLOAT_EQ(sprite->x(), 100);
    EXPECT_FLOAT_EQ(sprite->y(), 50);
    EXPECT_DOUBLE_EQ(push.ForceX(), 0);

    // A force too small to see completes at once and stays for the next push.
    push.AddForce(0.005, -0.005);
    push.Start(0, Displacementer::PRESET_MATCHES_OF_FIVE);
    EXPECT_TRUE(push.IsComplete());
    EXPECT_DOUBLE_EQ(push.ForceX(), 0.005);
    EXPECT_EQ(unittest::FatalText([&] { push.Start(0, 3); }), "[Error] Displacementer::Start - invalid preset;l=0");
}

namespace {

// The gestures a handler makes of the phases, in the order they come.
class RecordingHandler : public ItemHandlerBase {
public:
    RecordingHandler() : ItemHandlerBase(&Item::IsBerry, "is not berry", true) {}
    std::vector<std::string> gestures;

protected:
    void OnClick(double x, double y, const std::shared_ptr<VisibleItem>&) override
    {
        gestures.push_back("tap " + std::to_string(int(x)) + "," + std::to_string(int(y)));
    }
    void OnSwap(double x, double y, int direction, const std::shared_ptr<VisibleItem>&) override
    {
        gestures.push_back("swap " + std::to_string(int(x)) + "," + std::to_string(int(y)) + " " + std::to_string(direction));
    }
};

}  // namespace

TEST(ItemHandlers, ATouchIsATapUnlessItMovesBeyondHalfACell)
{
    struct Case {
        std::vector<std::pair<float, float>> moves;  // from a begin at (100, 100), 40-unit cells
        std::pair<float, float> end;
        std::string gesture;
    };
    for (const Case& c : std::vector<Case>{
             {{{105, 103}, {110, 100}}, {108, 101}, "tap 108,101"},
             {{{120, 100}}, {120, 100}, "tap 120,100"},  // exactly half a cell is no drag
             {{{110, 100}, {121, 100}, {150, 100}}, {150, 100}, "swap 100,100 " + std::to_string(Direction::RIGHT)},
             {{{100, 125}}, {100, 140}, "swap 100,100 " + std::to_string(Direction::DOWN)},
             {{{100, 70}}, {100, 60}, "swap 100,100 " + std::to_string(Direction::UP)},
             {{{70, 105}}, {70, 105}, "swap 100,100 " + std::to_string(Direction::LEFT)},
         }) {
        RecordingHandler handler;
        handler.OnTouchBegan(100, 100, nullptr);
        for (const auto& [x, y] : c.moves)
            handler.OnTouchMoved(x, y, nullptr);
        handler.OnTouchEnded(c.end.first, c.end.second, nullptr);
        EXPECT_EQ(handler.gestures, std::vector<std::string>{c.gesture}) << c.gesture;
        // The next touch is recognised afresh.
        handler.OnTouchBegan(10, 10, nullptr);
        handler.OnTouchEnded(10, 10, nullptr);
        EXPECT_EQ(handler.gestures.back(), "tap 10,10");
    }
}
