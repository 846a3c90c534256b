/*
 * Drives the particle rings of InMatchItemExplosions with a hand-moved clock and reads the result
 * off the display objects in a layer. One test replaces the cosmetic random source with a fixed
 * list of draws, so a particle's angle, distance and scale can be worked out; the other follows
 * rings through delay, end, pool and reuse.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Common/Utils/RandomSource.h"
#include "GamePlay/LevelField/Matching/InMatchItemExplosion/InMatchItemExplosions.h"
#include "unit/GamePlay/LevelField/Matching/PackagedAnimations.h"
#include "engine/anim/Clock.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/render/Texture.h"

namespace {

class Explosions : public ::testing::Test {
protected:
    void SetUp() override
    {
        PackagedAnimations::Install();
        explosions = std::make_shared<InMatchItemExplosions>(engine::Texture::fromColor(4, 4, 0xffffffff),
                                                             engine::Texture::fromColor(6, 6, 0xffffffff), clock);
        explosions->Init();
    }
    void TearDown() override
    {
        explosions->Delete();
        // The generator set in the first test refers to that test's local variables, which are
        // gone by now, so it must not stay installed.
        RandomSource::SetCosmeticGenerator(nullptr);
        PackagedAnimations::Remove();
    }

    std::shared_ptr<engine::Clock> clock = std::make_shared<engine::Clock>();
    std::shared_ptr<engine::DisplayObjectContainer> layer = std::make_shared<engine::DisplayObjectContainer>();
    std::shared_ptr<InMatchItemExplosions> explosions;
};

}  // namespace

// Per particle: the angle's turn, the radius draw, the scale value, its choice and, past the
// choice, a second value.
TEST_F(Explosions, ParticlesFollowTheirDrawsInOrder)
{
    std::vector<double> draws;
    for (int i = 0; i < 80; ++i) {
        const bool high = i % 2 == 1;
        for (double v : {0.5, 0.25, 0.5, high ? 0.9 : 0.1}) draws.push_back(v);
        // Even particles take four draws and odd ones five: 40 * 4 + 40 * 5 = 360. A request
        // beyond the list makes at() throw, and a missing one fails the check on next.
        if (high) draws.push_back(1.0 / 3);
    }
    size_t next = 0;
    RandomSource::SetCosmeticGenerator([&] { return draws.at(next++); });
    explosions->AddBigExplosion(layer, 100, 50, 50, 110, 0.5, 0);
    EXPECT_EQ(next, draws.size()) << "every draw is taken at the start";
    ASSERT_EQ(layer->numChildren(), 1);
    auto ring = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(layer->getChildAt(0));
    EXPECT_EQ(ring->x(), 100);
    EXPECT_EQ(ring->scaleX(), 0) << "nothing shows before the first key frame";
    clock->advanceTime(0.3);
    EXPECT_EQ(ring->scaleX(), 1);
    ASSERT_EQ(ring->numChildren(), 80);
    // Same key frame for all: the radii compare as their multipliers (1.1 for every particle),
    // the scales as base + extra: 0.5 + 3 * (0.07 + 0.5 * 0.03) or 0.5 + 3 * (0.2 + 0.05).
    auto p0 = ring->getChildAt(0), p1 = ring->getChildAt(1), p20 = ring->getChildAt(20);
    // Particles 0 and 20 are both even and get equal draws, so they differ only in angle: 20 of 80
    // is a quarter turn, plus a shift of 0.05.
    const double r0 = std::hypot(p0->x(), p0->y()), r20 = std::hypot(p20->x(), p20->y());
    EXPECT_NEAR(r0, r20, 1e-3);
    EXPECT_GT(r0, 50 * 1.1 - 1e-3);
    EXPECT_LT(r0, 110 * 1.1 + 1e-3);
    EXPECT_NEAR(std::atan2(p20->y(), p20->x()), 2 * M_PI * 20 / 80 + 0.05, 1e-4);
    // A ratio cancels the key frame's common factor, leaving 1.25 / 0.755.
    EXPECT_NEAR(p1->scaleX() / p0->scaleX(), (0.5 + 3 * 0.25) / (0.5 + 3 * (0.07 + 0.015)), 1e-4);
    EXPECT_LT(p0->alpha(), 1.0f) << "the big ring fades";
}

TEST_F(Explosions, EndedRingsGoBackToThePoolInTheirTickAndAreReused)
{
    RandomSource::Seed(7);
    explosions->AddSmallExplosion(layer, 10, 10, 20, 30, 0.1, 0.2);
    explosions->AddSmallExplosion(layer, 10, 10, 20, 30, 0.1, 0);
    EXPECT_EQ(layer->numChildren(), 2);
    auto delayed = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(layer->getChildAt(0));
    clock->advanceTime(0.1);
    EXPECT_EQ(delayed->scaleX(), 0) << "invisible during its delay";
    // Stops in the very tick in which the undelayed ring ends, at most 60 ticks on, so the checks
    // below see the state of that tick.
    for (int i = 0; i < 60 && explosions->RunningCount() == 2; ++i) clock->advanceTime(1.0 / 60);
    EXPECT_EQ(explosions->RunningCount(), 1);
    EXPECT_EQ(explosions->Pool().IdleCount(), 1);
    EXPECT_EQ(layer->numChildren(), 1) << "an ended ring leaves its layer";
    explosions->AddSmallExplosion(layer, 0, 0, 20, 30, 0.1, 0);
    EXPECT_EQ(explosions->Pool().IdleCount(), 0) << "the next request reuses it";
    // Two rings run at this point, the delayed one and the reused one.
    explosions->Delete();
    EXPECT_EQ(layer->numChildren(), 0) << "deleting the controller takes every running ring off the screen";
}
