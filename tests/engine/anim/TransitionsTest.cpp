/*
 * Checks the easing curves that Transitions hands out by name: values at known ratios, the end
 * points of each registered curve, and the errors for unknown names or empty functions. The static
 * calls share one registry, so a curve registered by one test stays visible to tests that run
 * later in the same process.
 */
#include "engine/anim/Transitions.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Transitions;

TEST(Transitions, StandardCurvesAtKnownRatios)
{
    struct Case {
        const char* name;
        double t;
        double expected;
    };
    // Two-part curves run one curve at half size in each half: easeInOut at 0.25 is 0.5 *
    // easeIn(0.5) = 0.0625, and at 0.75 it is 0.5 + 0.5 * easeOut(0.5) = 0.9375.
    const Case cases[] = {
        {"linear", 0.3, 0.3},
        {"easeIn", 0.5, 0.125},
        {"easeOut", 0.5, 0.875},
        {"easeInOut", 0.25, 0.0625},
        {"easeInOut", 0.75, 0.9375},
        {"easeOutIn", 0.25, 0.4375},
        {"easeInCubic", 0.5, 0.125},
        {"easeOutCubic", 0.5, 0.875},
        {"easeInBack", 0.5, -0.0876975},
        {"easeOutBack", 0.5, 1.0876975},
        {"easeInElastic", 0.5, -0.015625},
        {"easeOutElastic", 0.5, 1.015625},
        {"easeOutBounce", 0.5, 0.765625},
        {"easeInBounce", 0.5, 0.234375},
        {"easeInOutBounce", 0.25, 0.5 * 0.234375},
        {"easeOutInBounce", 0.75, 0.5 + 0.5 * 0.234375},
        {"easeInOutBack", 0.75, 0.5 + 0.5 * 1.0876975},
        {"easeOutInElastic", 0.25, 0.5 * 1.015625},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Transitions::get(c.name)(c.t), c.expected, 1e-6) << c.name << " at " << c.t;
}

TEST(Transitions, EveryRegisteredCurveRunsFromZeroToOne)
{
    const auto names = Transitions::names();
    EXPECT_GE(names.size(), 21u);
    for (const auto& name : names) {
        EXPECT_NEAR(Transitions::get(name)(0.0), 0.0, 1e-9) << name;
        EXPECT_NEAR(Transitions::get(name)(1.0), 1.0, 1e-9) << name;
    }
}

TEST(Transitions, UnknownNameIsAClearError)
{
    EXPECT_FALSE(Transitions::contains("noSuchCurve"));
    try {
        Transitions::get("noSuchCurve");
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("\"noSuchCurve\""), std::string::npos) << e.what();
    }
    EXPECT_THROW(Transitions::registerCurve("empty", nullptr), std::invalid_argument);
}

TEST(Transitions, ProgramCurvesAreFetchedByName)
{
    // Must itself run from 0 to 1, as must its replacement below, because the loop over names()
    // also meets it if that test runs later. At 0.5 it gives sqrt(0.5 * 1.5) = sqrt(3) / 2.
    Transitions::registerCurve("testCircleOut", [](double t) { return std::sqrt(t * (2.0 - t)); });
    ASSERT_TRUE(Transitions::contains("testCircleOut"));
    EXPECT_NEAR(Transitions::get("testCircleOut")(0.5), std::sqrt(3.0) / 2.0, 1e-12);
    // Re-registering replaces the curve.
    Transitions::registerCurve("testCircleOut", [](double t) { return t * t; });
    EXPECT_DOUBLE_EQ(Transitions::get("testCircleOut")(0.5), 0.25);
}
