/*
 * Drives tweens by stepping a Clock by hand and reads the target's properties after each step, so
 * no real time passes. The clock holds a tween from the moment it is made or added until it
 * finishes, is removed, or loses its target. The tests cover interpolation under curves, delays
 * and callback order, repeats, targets that go away, removal by object, and rejected requests.
 * Targets are plain structs with matching getters and setters, a lambda pair, and a real Quad.
 */
#include "engine/anim/Clock.h"
#include "engine/anim/Tween.h"
#include "engine/display/Quad.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::Clock;
using engine::Tween;

namespace {

// Has the method names of a display object, nothing more.
struct Sprite {
    virtual ~Sprite() = default;
    float x() const { return x_; }
    void setX(float v) { x_ = v; }
    float y() const { return y_; }
    void setY(float v) { y_ = v; }
    float scaleX() const { return scaleX_; }
    void setScaleX(float v) { scaleX_ = v; }
    float scaleY() const { return scaleY_; }
    void setScaleY(float v) { scaleY_ = v; }
    float rotation() const { return rotation_; }
    void setRotation(float v) { rotation_ = v; }
    float alpha() const { return alpha_; }
    void setAlpha(float v) { alpha_ = v; }
    float x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
};

// Polymorphic and with a data member, so as the first base of Button it takes up room and pushes
// the Sprite part to a later address.
struct Other {
    virtual ~Other() = default;
    int tag = 0;
};
// A second base in front, so that a Sprite handle and a Button handle differ in address.
struct Button : Other, Sprite {};

// Has x in double where Sprite uses float, and no other property, so a request for anything but
// "x" on it has to fail when the tween is set up.
struct OnlyX {
    double x() const { return value; }
    void setX(double v) { value = v; }
    double value = 0;
};

} // namespace

TEST(Tween, ValuesAtKnownRatiosUnderSeveralCurves)
{
    struct Case {
        const char* curve;
        double ratio;
        double expected; // of a move from 0 to 100
    };
    const Case cases[] = {
        {"linear", 0.25, 25.0},      {"easeIn", 0.5, 12.5},         {"easeOut", 0.5, 87.5},
        {"easeInOut", 0.25, 6.25},   {"easeOutBack", 0.5, 108.76975}, {"easeOutBounce", 0.5, 76.5625},
        {"easeOutElastic", 0.5, 101.5625},
    };
    // Each curve gets its own clock and sprite, since a tween starts from the target's current
    // value and a sprite left at 100 would spoil the next case.
    for (const auto& c : cases) {
        Clock clock;
        auto sprite = std::make_shared<Sprite>();
        clock.tween(sprite, 2.0, c.curve)->animate("x", 100.0);
        // The ratio is turned into seconds of the 2 s tween: easeOutBack at 0.5 is stepped by 1 s
        // and reads 108.76975, so values past the goal are not cut off on the way.
        clock.advanceTime(2.0 * c.ratio);
        EXPECT_NEAR(sprite->x(), c.expected, 1e-3) << c.curve;
        // Steps beyond the end of the tween; the value must land on the goal exactly, not run on
        // past it.
        clock.advanceTime(2.0);
        EXPECT_FLOAT_EQ(sprite->x(), 100.0f) << c.curve;
        EXPECT_FALSE(clock.hasTweens(sprite)) << c.curve << ": a finished tween leaves its clock";
    }
}

TEST(Tween, ConvenienceMovesEveryNamedProperty)
{
    Clock clock;
    auto sprite = std::make_shared<Sprite>();
    sprite->setX(10);
    sprite->setAlpha(0.5f);
    auto tween = clock.tween(sprite, 1.0);
    // No curve is named, and the midpoints are linear: x from 10 to 20 gives 15, scale from 1 to 3
    // gives 2, alpha from 0.5 to 0 gives 0.25. Each start value comes from the sprite, not from a
    // default.
    tween->moveTo(20, -40).scaleTo(3).fadeTo(0).rotateTo(1.0);
    clock.advanceTime(0.5);
    EXPECT_FLOAT_EQ(sprite->x(), 15);
    EXPECT_FLOAT_EQ(sprite->y(), -20);
    EXPECT_FLOAT_EQ(sprite->scaleX(), 2);
    EXPECT_FLOAT_EQ(sprite->scaleY(), 2);
    EXPECT_FLOAT_EQ(sprite->alpha(), 0.25f);
    EXPECT_FLOAT_EQ(sprite->rotation(), 0.5f);
    EXPECT_NEAR(tween->progress(), 0.5, 1e-12);
}

TEST(Tween, DelayCallbacksAndStartValuesTakenAtTheStart)
{
    Clock clock;
    auto sprite = std::make_shared<Sprite>();
    std::vector<std::string> log;
    auto tween = clock.tween(sprite, 1.0);
    tween->animate("x", 100.0)
        .setDelay(0.5)
        .setOnStart([&] { log.push_back("start x=" + std::to_string(int(sprite->x()))); })
        .setOnUpdate([&] { log.push_back("update"); })
        .setOnComplete([&] { log.push_back("complete"); });

    clock.advanceTime(0.4);
    EXPECT_TRUE(log.empty());
    sprite->setX(50); // changed during the delay: the tween starts from here
    clock.advanceTime(0.2); // 0.1 s into the tween
    // The clock has reached 0.6 s, of which 0.5 s was delay. A tenth of the way from 50 to 100 is
    // 55; a start value read when the tween was made would give 10.
    EXPECT_FLOAT_EQ(sprite->x(), 55);
    clock.advanceTime(5.0);
    EXPECT_FLOAT_EQ(sprite->x(), 100);
    // One update comes from the step at 0.1 s and one from the final step, which still reports an
    // update before it completes. The step that lies wholly inside the delay reports nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"start x=50", "update", "update", "complete"}));
    EXPECT_TRUE(tween->completed());
    // The local handle keeps the tween readable after the clock has let go of it.
    EXPECT_FALSE(clock.contains(tween));
}

TEST(Tween, RepeatWithReverseGoesThereAndBack)
{
    Clock clock;
    auto sprite = std::make_shared<Sprite>();
    int completions = 0;
    auto tween = clock.tween(sprite, 1.0);
    // The count is of single runs, so 2 with reverse means once there and once back. The whole
    // takes 2 s, and completion is reported once at the end, not at each turn.
    tween->animate("x", 100.0).setRepeatCount(2).setReverse(true).setOnComplete([&] { ++completions; });
    clock.advanceTime(0.5);
    EXPECT_FLOAT_EQ(sprite->x(), 50);
    clock.advanceTime(0.75); // over the turn: the rest carries into the backward cycle
    // 1.25 s in all: the first second reaches 100 and the remaining 0.25 s goes backwards from
    // there to 75.
    EXPECT_FLOAT_EQ(sprite->x(), 75);
    clock.advanceTime(0.75);
    EXPECT_FLOAT_EQ(sprite->x(), 0);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(clock.contains(tween));

    // Endless repeats survive a long step without completing.
    auto spinner = clock.tween(sprite, 0.01);
    // A repeat count of 0 means without end.
    spinner->animate("rotation", 1.0).setRepeatCount(0);
    clock.advanceTime(100.005);
    // 100.005 s is 10000 whole cycles of 0.01 s and half of another, so the rotation is halfway to
    // 1. The tolerance allows for rounding over that many cycles.
    EXPECT_NEAR(sprite->rotation(), 0.5, 1e-3);
    EXPECT_TRUE(clock.contains(spinner));
}

TEST(Tween, StopsWithoutCompletingWhenTheTargetIsGone)
{
    Clock clock;
    auto sprite = std::make_shared<Sprite>();
    bool completed = false;
    auto tween = clock.tween(sprite, 1.0);
    tween->animate("x", 100.0).setOnComplete([&] { completed = true; });
    clock.advanceTime(0.5);
    // This is the test's only owning handle. A tween that owned its target would keep the sprite
    // alive here and go on to complete.
    sprite.reset();
    clock.advanceTime(1.0);
    EXPECT_FALSE(completed);
    // A tween whose target is gone counts as finished, so the clock drops it, but its completion
    // callback does not run.
    EXPECT_TRUE(tween->finished());
    EXPECT_FALSE(clock.contains(tween));
}

TEST(Tween, RemoveTweensMatchesTheObjectThroughAnyHandle)
{
    Clock clock;
    auto button = std::make_shared<Button>();
    auto other = std::make_shared<Sprite>();
    clock.tween(button, 1.0)->animate("x", 10.0);
    clock.tween(button, 1.0)->animate("alpha", 0.0);
    clock.tween(other, 1.0)->animate("x", 10.0);

    std::shared_ptr<Sprite> asSprite = button;
    std::shared_ptr<Other> asOther = button;
    ASSERT_NE(static_cast<const void*>(asSprite.get()), static_cast<const void*>(asOther.get()));
    EXPECT_TRUE(clock.hasTweens(asOther));
    // Both tweens were made through a Button handle and are removed through a handle to its Other
    // base, while the tween of the unrelated sprite must stay.
    clock.removeTweens(asOther);
    EXPECT_FALSE(clock.hasTweens(asSprite));
    EXPECT_TRUE(clock.hasTweens(other));
    clock.advanceTime(0.5);
    // The removed tweens leave x and alpha at their start values; the other sprite moves half of
    // its way to 10.
    EXPECT_FLOAT_EQ(button->x(), 0);
    EXPECT_FLOAT_EQ(button->alpha(), 1);
    EXPECT_FLOAT_EQ(other->x(), 5);
}

TEST(Tween, AnyPropertyByGetterAndSetter)
{
    Clock clock;
    double volume = 1.0;
    // Made without a target, so it is not tied to any object's lifetime; the captured `volume` has
    // to outlive it. It does nothing until it is added to a clock.
    auto tween = Tween::create(0.5, "easeIn");
    tween->animate([&] { return volume; }, [&](double v) { volume = v; }, 0.0);
    clock.add(tween);
    clock.advanceTime(0.25);
    // Halfway through, easeIn has covered 0.125 of the way from 1 to 0.
    EXPECT_DOUBLE_EQ(volume, 1.0 - 0.125);
    clock.advanceTime(0.25);
    EXPECT_DOUBLE_EQ(volume, 0.0);
    EXPECT_FALSE(clock.contains(tween));
}

TEST(Tween, BadRequestsAreClearErrors)
{
    auto onlyX = std::make_shared<OnlyX>();
    // The target's type is examined at run time: a property it lacks compiles and then throws from
    // animate().
    auto tween = Tween::create(onlyX, 1.0);
    EXPECT_NO_THROW(tween->animate("x", 1.0));
    EXPECT_THROW(tween->animate("alpha", 1.0), std::invalid_argument);
    EXPECT_THROW(tween->animate("width", 1.0), std::invalid_argument);
    EXPECT_THROW(tween->setTransition("bouncy"), std::invalid_argument);
    EXPECT_THROW(Tween::create(std::shared_ptr<Sprite>(), 1.0), std::invalid_argument);
    // Without a target there is nothing to look "x" up on; such a tween takes only a getter and
    // setter pair.
    EXPECT_THROW(Tween::create(1.0)->animate("x", 1.0), std::invalid_argument);
}

TEST(Tween, AnimatesDisplayObjectsThroughTheirOwnSetters)
{
    Clock clock;
    auto quad = engine::Quad::create(10, 10);
    clock.tween(quad, 1.0, "easeOut")->moveTo(40, 80).scaleTo(2).fadeTo(0);
    clock.advanceTime(0.5);
    // easeOut at half time is 0.875: x is 40 * 0.875 = 35, scale is 1 + 0.875, alpha is 1 - 0.875,
    // and the width of 10 grows to 18.75.
    EXPECT_FLOAT_EQ(quad->x(), 35);
    EXPECT_FLOAT_EQ(quad->y(), 70);
    EXPECT_FLOAT_EQ(quad->scaleX(), 1.875f);
    EXPECT_FLOAT_EQ(quad->alpha(), 0.125f);
    EXPECT_FLOAT_EQ(quad->width(), 18.75f) << "the bounds follow the tweened scale";

    std::shared_ptr<engine::DisplayObject> asObject = quad;
    // Removing through a base class handle finds the tween made with the Quad handle, so the next
    // step must leave x at 35.
    clock.removeTweens(asObject);
    clock.advanceTime(0.5);
    EXPECT_FLOAT_EQ(quad->x(), 35);
}
