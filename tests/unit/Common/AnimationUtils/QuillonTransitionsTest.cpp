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
    for (const Case& c : {Case{"circleOut", std::sqrt(3.0) / 2}, Case{"easeOutFive", 31.0 / 32}, Case{"easeInTwo", 0.25}}) {
        ASSERT_TRUE(engine::Transitions::contains(c.name)) << c.name;
        const auto& curve = engine::Transitions::get(c.name);
        EXPECT_DOUBLE_EQ(curve(0), 0) << c.name;
        EXPECT_DOUBLE_EQ(curve(0.5), c.half) << c.name;
        EXPECT_DOUBLE_EQ(curve(1), 1) << c.name;
    }
    EXPECT_DOUBLE_EQ(QuillonTransitions::CircleOut(0.5), std::sqrt(3.0) / 2);
}
