/*
 * Looks up animation curves by name in the engine's transition table and compares them with exact
 * values, then checks that the tween parameter structs start from fixed defaults and can be put
 * back to them. Curves have to be registered before the first lookup; the parameter checks work on
 * local objects and need no setup.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Common/AnimationUtils/QuillonTransitions.h"
#include "engine/anim/Transitions.h"

TEST(QuillonTransitions, CurvesAreRegisteredByName)
{
    QuillonTransitions::RegisterAll();
    struct Case {
        const char* name;
        double half;
    };
    // The halves follow from sqrt(1 - 0.5^2) = sqrt(3)/2, 1 - 0.5^5 = 31/32 and 0.5^2 = 0.25.
    for (const Case& c : {Case{"circleOut", std::sqrt(3.0) / 2}, Case{"easeOutFive", 31.0 / 32}, Case{"easeInTwo", 0.25}}) {
        ASSERT_TRUE(engine::Transitions::contains(c.name)) << c.name;
        const auto& curve = engine::Transitions::get(c.name);
        EXPECT_DOUBLE_EQ(curve(0), 0) << c.name;
        EXPECT_DOUBLE_EQ(curve(0.5), c.half) << c.name;
        EXPECT_DOUBLE_EQ(curve(1), 1) << c.name;
    }
    EXPECT_DOUBLE_EQ(QuillonTransitions::CircleOut(0.5), std::sqrt(3.0) / 2);
}

#include "Common/AnimationUtils/AnimateMoveAndScalingParameters.h"
#include "Common/AnimationUtils/AnimatedFadingAndScalingParameters.h"
#include "Common/AnimationUtils/AnimatedFadingParameters.h"
#include "Common/AnimationUtils/AnimatedMoveParameters.h"
#include "Common/AnimationUtils/AnimatedScalingParameters.h"

TEST(TweenParameters, SetDefaultRestoresEveryField)
{
    AnimateMoveAndScalingParameters move;
    EXPECT_FALSE(move.DestinationPos.has_value());
    // Each field checked below is first moved off its default, so one that SetDefault skipped
    // would fail.
    move.DestinationPos = engine::Point(3, 4);
    move.DestinationScale = 2;
    move.Time = 0.3;
    move.Transition = "circleOut";
    move.GlobalSpace = true;
    move.onComplete = [] {};
    move.SetDefault();
    EXPECT_FALSE(move.DestinationPos.has_value());
    EXPECT_EQ(move.DestinationScale, 1);
    EXPECT_EQ(move.Time, 1);
    EXPECT_EQ(move.Transition, "linear");
    EXPECT_FALSE(move.GlobalSpace);
    EXPECT_FALSE(move.onComplete);

    AnimatedFadingAndScalingParameters fade;
    fade.FadeTo = 0;
    fade.SetDefault();
    EXPECT_EQ(fade.FadeTo, 1);
    EXPECT_EQ(AnimatedMoveParameters().Time, 1);
    EXPECT_EQ(AnimatedFadingParameters().FadeTo, 1);
    EXPECT_EQ(AnimatedScalingParameters().DestinationScale, 1);
}
