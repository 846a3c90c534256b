/*
 * Drives a map sprite through touches and frames and checks its scale, position and zoom reports.
 * Touches enter through OnFingers, and the snap, zoom animations, fling and spring then advance
 * with calls to Step, one per frame. The mobile fixture builds a fresh sprite at the near scale
 * for each test, and the web fixture switches the shared mobile flag off while its test runs.
 * Stage size and flag must be set before InitScale, because the two resting scales follow from
 * them.
 */
#include "Common/GameOptions/VisibleStage.h"
#include "Menu/MapPage/MapElements/MovingSprite.h"
#include "ZestrelGame.h"
#include "engine/display/Quad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Finger = MovingSprite::Finger;
using engine::TouchPhase;

// A mobile map of exactly 1024 map units on a 320 by 568 portrait stage: F 0.7, N 1.4.
class MovingSpriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The callback is registered before InitScale so that the very first report lands in
        // reports. The position -500, -800 is well inside the map at scale 1.4, so no edge rule
        // interferes until a test moves the layer.
        ZestrelGame::SetIsMobile(true);
        VisibleStage::Width(320);
        VisibleStage::Height(568);
        layer = std::make_shared<MovingSprite>();
        layer->addChild(engine::Quad::create(1024, 1792));
        layer->callBackSetZoom([this](bool zoomedIn) { reports.push_back(zoomedIn); });
        layer->InitScale();
        layer->SetPosition(-500, -800);
    }

    // The scale after each frame until it rests (at most 60 frames).
    std::vector<double> SettleFrom(double scale)
    {
        layer->SetScale(scale);
        std::vector<double> seen{layer->Scale()};
        for (int frame = 0; frame < 60; ++frame) {
            layer->Step();
            // A repeated scale means the layer is at rest. The repeat is not stored, so the list
            // holds the start, each change and the resting scale once.
            if (layer->Scale() == seen.back())
                break;
            seen.push_back(layer->Scale());
        }
        return seen;
    }

    // A finger is given as its present point, then its previous point, phase and tap count. The
    // phase argument applies to the first finger only, so passing Ended lifts one finger while the
    // other stays down.
    void Pinch(double fromDistance, double toDistance, TouchPhase phase = TouchPhase::Moved)
    {
        // The midpoint is the centre of the 320 by 568 stage. Distances must stay below 320 to
        // keep both fingers on it: 300 puts them at x 10 and 310.
        const double cx = 160, cy = 284;
        layer->OnFingers({Finger{cx - toDistance / 2, cy, cx - fromDistance / 2, cy, phase, 1},
            Finger{cx + toDistance / 2, cy, cx + fromDistance / 2, cy, TouchPhase::Moved, 1}});
    }

    std::shared_ptr<MovingSprite> layer;
    std::vector<bool> reports;
};

TEST_F(MovingSpriteTest, TwoScalesComputedFromTheStageAndTheFirstReportIsZoomedIn)
{
    EXPECT_DOUBLE_EQ(layer->scale_state_up(), 0.7);
    EXPECT_DOUBLE_EQ(layer->scale_max_up(), 0.6);
    EXPECT_EQ(layer->Scale(), 1.4);
    EXPECT_EQ(layer->getZoomState(), 1);
    EXPECT_EQ(reports, std::vector<bool>{true});

    struct Case {
        int w, h;
        double far, farMin;
    };
    // In landscape the smaller scale still spans the stage, since 0.6 * 1024 = 614 against a width
    // of 568. The child is only 100 high, which shows that the far scale is not raised to fill the
    // height.
    for (const Case c : {Case{320, 480, 0.6, 0.5}, Case{320, 426, 0.6, 0.5}, Case{568, 320, 0.7, 0.6}}) {
        VisibleStage::Width(c.w);
        VisibleStage::Height(c.h);
        const auto other = std::make_shared<MovingSprite>();
        other->addChild(engine::Quad::create(1024, 100));
        other->InitScale();
        EXPECT_DOUBLE_EQ(other->scale_state_up(), c.far) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(other->scale_max_up(), c.farMin) << c.w << "x" << c.h;
    }
}

TEST_F(MovingSpriteTest, SnapSequencesLandExactlyOnTheTwoScales)
{
    struct Case {
        double from;
        std::vector<double> steps;
    };
    // The steps shrink in whole hundredths. From 1.0 the layer loses 0.09, 0.06, 0.04, 0.03 and
    // 0.02 twice, then 0.01 four times. Outside the two scales the pull is stronger: 1.6 covers
    // half of its 0.2 gap in the first frame.
    const std::vector<Case> cases = {
        {1.0, {1.0, 0.91, 0.85, 0.81, 0.78, 0.76, 0.74, 0.73, 0.72, 0.71, 0.7}},
        {1.6, {1.6, 1.5, 1.45, 1.43, 1.42, 1.41, 1.4}},
        {0.6, {0.6, 0.65, 0.68, 0.69, 0.7}},
    };
    for (const Case& c : cases) {
        const auto seen = SettleFrom(c.from);
        // The sizes must match before the loop, which indexes both lists with the same counter.
        ASSERT_EQ(seen.size(), c.steps.size()) << "from " << c.from;
        for (size_t i = 0; i < seen.size(); ++i)
            EXPECT_NEAR(seen[i], c.steps[i], 1e-12) << "from " << c.from << " step " << i;
    }
    // Above the midway scale the snap goes up.
    EXPECT_EQ(SettleFrom(1.1).back(), 1.4);
    EXPECT_EQ(reports.back(), true);
    // 1.05 is exactly halfway between 0.7 and 1.4, and the tie goes down to the far scale.
    EXPECT_EQ(SettleFrom(1.05).back(), 0.7);
    EXPECT_EQ(reports.back(), false);
}

TEST_F(MovingSpriteTest, ZoomAnimationsTakeTwentyTwoStepsEachWay)
{
    // zoomIn starts only from the far scale, so the layer is put there first.
    layer->SetScale(0.7);
    layer->zoomIn();
    ASSERT_TRUE(layer->ZoomInRunning());
    std::vector<double> seen;
    // The cap of 60 frames keeps a flag that stays set from hanging the test; the size check below
    // then fails instead.
    while (layer->ZoomInRunning() && seen.size() < 60) {
        layer->Step();
        seen.push_back(layer->Scale());
    }
    ASSERT_EQ(seen.size(), 22u);
    // Each step is a seventh of the gap left to 1.4, rounded to a hundredth: 0.70 / 7 gives 0.10,
    // 0.60 / 7 gives 0.09 and 0.51 / 7 gives 0.07. Late in the run the steps are 0.01, which is
    // why the whole way takes 22 frames.
    const std::vector<double> start = {0.8, 0.89, 0.96, 1.02, 1.07, 1.12, 1.16};
    for (size_t i = 0; i < start.size(); ++i)
        EXPECT_NEAR(seen[i], start[i], 1e-12) << i;
    // The last value is compared exactly, because the buttons and the double tap depend on the
    // layer resting on one of its two scales.
    EXPECT_EQ(seen.back(), 1.4);
    EXPECT_EQ(reports.back(), true);

    layer->zoomOut();
    int steps = 0;
    while (layer->ZoomOutRunning() && steps < 60) {
        layer->Step();
        ++steps;
    }
    EXPECT_EQ(steps, 22);
    EXPECT_EQ(layer->Scale(), 0.7);
    EXPECT_EQ(reports.back(), false);

    // A zoom button only acts at its own end.
    layer->SetScale(1.0);
    layer->zoomIn();
    layer->zoomOut();
    EXPECT_FALSE(layer->ZoomInRunning());
    EXPECT_FALSE(layer->ZoomOutRunning());
}

TEST_F(MovingSpriteTest, DragHasResistanceOnlyNearTheLeftAndTopEdges)
{
    struct Case {
        double x, y, dx, dy, expectX, expectY;
    };
    // The padding is 40 map units, or 56 stage units at scale 1.4. A layer nearer than that to its
    // left or top edge moves at half the finger's speed.
    const double p = 40 * 1.4;
    // The second case starts at -55, inside the padding, so a move of -20 counts as -10 and ends
    // at -65. The third starts at -57, just outside, and takes the full -20. The position before
    // the move decides.
    for (const Case c : {Case{-500, -800, 10, 10, -490, -790}, Case{-p + 1, -p + 1, -20, -20, -p - 9, -p - 9},
             Case{-p - 1, -p - 1, -20, -20, -p - 21, -p - 21}}) {
        layer->SetPosition(c.x, c.y);
        layer->OnFingers({Finger{100, 100, 100, 100, TouchPhase::Began, 1}});
        layer->OnFingers({Finger{100 + c.dx, 100 + c.dy, 100, 100, TouchPhase::Moved, 1}});
        EXPECT_DOUBLE_EQ(layer->X(), c.expectX);
        EXPECT_DOUBLE_EQ(layer->Y(), c.expectY);
        layer->OnFingers({Finger{100 + c.dx, 100 + c.dy, 100 + c.dx, 100 + c.dy, TouchPhase::Ended, 1}});
    }
    // The hard limits never uncover the screen.
    layer->SetPosition(-10, -10);
    // The finger moves by 200 from a start at -10, so even at half speed the layer would pass 0 by
    // 90 without the limit.
    layer->OnFingers({Finger{100, 100, 100, 100, TouchPhase::Began, 1}});
    layer->OnFingers({Finger{300, 300, 100, 100, TouchPhase::Moved, 1}});
    EXPECT_EQ(layer->X(), 0);
    EXPECT_EQ(layer->Y(), 0);
}

TEST_F(MovingSpriteTest, FlingDecaysStopsAtAnEdgeAndTheSpringHidesThePadding)
{
    layer->OnFingers({Finger{100, 300, 100, 300, TouchPhase::Began, 1}});
    // One move of 10 and one Step per frame give the layer a steady speed of 10 to carry into the
    // fling.
    for (int frame = 1; frame <= 5; ++frame) {
        layer->OnFingers({Finger{100, 300.0 + 10 * frame, 100, 300.0 + 10 * (frame - 1), TouchPhase::Moved, 1}});
        layer->Step();
    }
    layer->OnFingers({Finger{100, 350, 100, 350, TouchPhase::Ended, 1}});
    EXPECT_DOUBLE_EQ(layer->SpeedY(), 10);
    EXPECT_TRUE(layer->Flinging());
    const double before = layer->Y();
    // A fling frame moves by the current speed first and slows down afterwards: Y gains the full
    // 10, then the speed becomes 10 * 0.85 = 8.5.
    layer->Step();
    EXPECT_DOUBLE_EQ(layer->Y(), before + 10);
    EXPECT_DOUBLE_EQ(layer->SpeedY(), 8.5);

    // Near the top the fling meets the edge and stops on both axes.
    layer->SetPosition(-300, -5);
    layer->OnFingers({Finger{100, 100, 100, 100, TouchPhase::Began, 1}});
    layer->Step();
    // Y starts inside the padding, so the move of 30 counts as 15 and takes it from -5 to the
    // limit at 0. X is far from its own edge, yet its speed must drop to 0 as well.
    layer->OnFingers({Finger{110, 130, 100, 100, TouchPhase::Moved, 1}});
    layer->Step();
    layer->OnFingers({Finger{110, 130, 110, 130, TouchPhase::Ended, 1}});
    layer->Step();
    EXPECT_FALSE(layer->Flinging());
    EXPECT_EQ(layer->SpeedX(), 0);
    EXPECT_EQ(layer->SpeedY(), 0);
    // With the fling over, the spring draws Y from the edge back to -56, where the padding is out
    // of view. It closes in gradually, hence the half unit of tolerance.
    for (int frame = 0; frame < 300; ++frame)
        layer->Step();
    EXPECT_NEAR(layer->Y(), -40 * 1.4, 0.5);
}

TEST_F(MovingSpriteTest, PinchScalesAboutTheFingersWithinItsLimits)
{
    layer->SetScale(1.0);
    layer->SetPosition(-300, -500);
    Pinch(100, 110);
    EXPECT_NEAR(layer->Scale(), 1.1, 1e-9);
    EXPECT_FALSE(layer->ZoomSnapOn());
    // The map point under the midpoint stays there: (160 + 300) / 1.0 map units.
    EXPECT_NEAR((160 - layer->X()) / layer->Scale(), 460, 1e-6);

    // Tripling 1.1 would give 3.3, so the upper limit of 1.6 holds. The next pinch would shrink
    // that thirtyfold and stops at the lower limit of 0.6.
    Pinch(100, 300);
    EXPECT_DOUBLE_EQ(layer->Scale(), 1.6);
    Pinch(300, 10);
    EXPECT_DOUBLE_EQ(layer->Scale(), 0.6);

    // A finger off the stage voids the event; three fingers move nothing.
    const double scale = layer->Scale();
    // These fingers part from 35 to 51 units, which would raise the scale from 0.6 if the event
    // counted.
    layer->OnFingers({Finger{-1, 10, 5, 10, TouchPhase::Moved, 1}, Finger{50, 10, 40, 10, TouchPhase::Moved, 1}});
    layer->OnFingers({Finger{1, 1, 2, 2, TouchPhase::Moved, 1}, Finger{80, 80, 90, 90, TouchPhase::Moved, 1},
        Finger{30, 30, 40, 40, TouchPhase::Moved, 1}});
    EXPECT_EQ(layer->Scale(), scale);

    // Lifting one finger turns snapping back on.
    Pinch(100, 100, TouchPhase::Ended);
    EXPECT_TRUE(layer->ZoomSnapOn());
}

TEST_F(MovingSpriteTest, DoubleTapZoomsAtEitherScaleOnly)
{
    // A double tap is one finger that ends with a tap count of 2 and has not moved.
    const Finger tap{200, 300, 200, 300, TouchPhase::Ended, 2};
    layer->OnFingers({tap});
    EXPECT_TRUE(layer->ZoomOutRunning());
    while (layer->ZoomOutRunning())
        layer->Step();
    layer->OnFingers({tap});
    EXPECT_TRUE(layer->ZoomInRunning());
    while (layer->ZoomInRunning())
        layer->Step();
    layer->SetScale(1.0);
    layer->OnFingers({tap});
    EXPECT_FALSE(layer->ZoomInRunning());
    EXPECT_FALSE(layer->ZoomOutRunning());
}

TEST_F(MovingSpriteTest, NonFiniteValuesAreStoredAsZero)
{
    layer->SetPosition(std::nan(""), INFINITY);
    layer->SetScale(std::nan(""));
    EXPECT_EQ(layer->X(), 0);
    EXPECT_EQ(layer->Y(), 0);
    EXPECT_EQ(layer->Scale(), 0);
    // Two fingers on one point: the ratio is undefined and the periodic clamp repairs it.
    layer->SetScale(1.0);
    // Both distances are 0, so the ratio is 0 / 0.
    layer->OnFingers({Finger{100, 100, 100, 100, TouchPhase::Moved, 1}, Finger{100, 100, 100, 100, TouchPhase::Moved, 1}});
    for (int frame = 0; frame < 61; ++frame)
        layer->Step();
    EXPECT_TRUE(std::isfinite(layer->Scale()));
    // A scale stored as 0 would pass the finite check too, so this one requires it to be back
    // within the limits.
    EXPECT_GE(layer->Scale(), 0.6);
}

// The web's window: its near scale already shows more than the mobile rule's far view.
class WebMovingSpriteTest : public ::testing::Test {
protected:
    void SetUp() override { ZestrelGame::SetIsMobile(false); }
    void TearDown() override { ZestrelGame::SetIsMobile(true); }
};

TEST_F(WebMovingSpriteTest, ZoomButtonsGoOutToAScaleThatStillFillsTheWindowAndBack)
{
    for (const auto& [w, h] : {std::pair{760, 650}, std::pair{760, 600}}) {
        VisibleStage::Width(w);
        VisibleStage::Height(h);
        const auto layer = std::make_shared<MovingSprite>();
        layer->addChild(engine::Quad::create(1024, 1792));
        std::vector<bool> reports;
        layer->callBackSetZoom([&reports](bool zoomedIn) { reports.push_back(zoomedIn); });
        layer->InitScale();
        layer->SetPosition(-50, -400);
        const double near = layer->scale_state_down();
        // The far scale must be strictly smaller, or zoomOut would have nowhere to go. It must
        // also be at least 760 / 1024 = 0.742 for the map to span the window.
        ASSERT_LT(layer->scale_state_up(), near) << w << "x" << h;
        ASSERT_GE(layer->scale_state_up() * MovingSprite::MAP_WIDTH, w);

        // The map covers the window when its top left corner is at or before the window's and its
        // far edges reach at least w and h.
        const auto covers = [&] {
            return layer->X() <= 0 && layer->Y() <= 0 && layer->X() + layer->Width() >= w
                && layer->Y() + layer->Height() >= h;
        };
        layer->zoomOut();
        ASSERT_TRUE(layer->ZoomOutRunning());
        // Coverage is checked on every frame, since a scale change about a point can bare an edge
        // midway even when both ends are fine.
        for (int frame = 0; frame < 60 && layer->ZoomOutRunning(); ++frame) {
            layer->Step();
            EXPECT_GE(layer->Scale(), layer->scale_state_up());
            EXPECT_TRUE(covers()) << "frame " << frame << " scale " << layer->Scale();
        }
        EXPECT_FALSE(layer->ZoomOutRunning());
        EXPECT_EQ(layer->getZoomState(), 2);
        EXPECT_EQ(reports.back(), false);

        layer->zoomIn();
        for (int frame = 0; frame < 60 && layer->ZoomInRunning(); ++frame) {
            layer->Step();
            EXPECT_LE(layer->Scale(), near);
            EXPECT_TRUE(covers());
        }
        EXPECT_FALSE(layer->ZoomInRunning());
        EXPECT_EQ(layer->Scale(), near);
        EXPECT_EQ(reports.back(), true);
        // A pinch let go midway settles on either scale.
        layer->SetScale((near + layer->scale_state_up()) / 2 + 0.004);
        // The start lies 0.004 above the midpoint, so the snap has to settle on the near scale,
        // state 1.
        for (int frame = 0; frame < 60; ++frame)
            layer->Step();
        EXPECT_EQ(layer->getZoomState(), 1);
    }
}

} // namespace
