/*
 * Steps the effects played on matched shapes in small fixed slices of time and compares when each
 * image first appears, where it sits and how it is turned with tables worked out by hand. The
 * fixture puts the animation table in place and hands the effects a stage made of a layer, a cell
 * size and a source of pieces. Some effects run from the shared clock, while the arm deformation
 * and the jams are advanced directly. Tests that watch slot images start the effect first, then
 * pick up the images, and only then let time pass.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/AnimationUtils/AllAnimationsData.h"
#include "Common/Items/Item.h"
#include "Common/Units/Direction.h"
#include "GamePlay/Items/VisibleItem.h"
#include "GamePlay/LevelField/Matching/BorderJams/BorderJam.h"
#include "GamePlay/LevelField/Matching/Constants/ShapeType.h"
#include "GamePlay/LevelField/Matching/InMatchItemExplosion/InMatchItemExplosions.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/AngularShape/AngularShapeEffects.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ShapeOfFive/ShapeGlow/ShapeFX.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeData.h"
#include "engine/anim/Clock.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/render/Texture.h"
#include "support/ResourceScale.h"
#include "unit/Common/FatalText.h"
#include "unit/GamePlay/LevelField/Matching/PackagedAnimations.h"

namespace {

// Also sets the precision of the timing checks, which allow two steps: a delay of 0.07 s is 14
// steps and may be seen up to 0.08 s.
constexpr double STEP = 0.005;
constexpr double CELL = 40;

std::shared_ptr<engine::Texture> Texture() { return engine::Texture::fromColor(8, 8, 0xffffffff); }

// The board's pieces, one plain piece per cell at its centre, and a bare effect layer.
class ShapeEffects : public ::testing::Test {
protected:
    void SetUp() override
    {
        PackagedAnimations::Install();
        stage.layer = layer;
        stage.cellSize = CELL;
        // Makes a piece on first request and keeps it, so a test asking for a cell gets the very
        // object the effect worked on. Cell (2, 1) has its centre at 2 × 40 + 20 = 100 and 1 × 40
        // + 20 = 60.
        stage.pieceAt = [this](int x, int y) {
            auto& piece = pieces[{x, y}];
            if (!piece) {
                piece = std::make_shared<VisibleItem>(Item::FIRST_BERRY);
                piece->SetInLevelPos(x, y);
                piece->SetPos(x * CELL + CELL / 2, y * CELL + CELL / 2);
            }
            return piece;
        };
        explosions = std::make_shared<InMatchItemExplosions>(Texture(), Texture(), clock);
        explosions->Init();
    }
    void TearDown() override
    {
        // Undoes the set-up in reverse, so the explosions are deleted while the animation table is
        // still in its slot.
        explosions->Delete();
        PackagedAnimations::Remove();
    }
    // Appends to whatever the shape already holds, so each call needs a fresh ShapeData. The order
    // of the cells matters, because the expected times are listed in the same order.
    static void Shape(ShapeData& shape, int type, const std::vector<std::pair<int, int>>& cells)
    {
        shape.ShapeType(type);
        for (auto [x, y] : cells) shape.GetIntCoordsVectorInstance().AddPos(x, y);
    }
    // Steps the clock until done() or 2 s, noting the time at which each watched image first
    // shows on the layer (on it, scale above 0).
    std::vector<double> FirstShown(const std::vector<std::shared_ptr<engine::Image>>& images, const std::function<bool()>& done)
    {
        // An image that never shows keeps -1, which is below any start time in the tables and so
        // fails the lower bound in ExpectStarts.
        std::vector<double> shown(images.size(), -1);
        double t = 0;
        // The limit ends the loop for an effect that never calls back; callers check their done
        // flag afterwards to tell the two endings apart.
        while (!done() && t < 2) {
            clock->advanceTime(STEP);
            t += STEP;
            for (size_t i = 0; i < images.size(); ++i) {
                // Time is noted after the step, so even an image with no delay reads 0.005 at the
                // earliest. Being on the layer is not enough, since a waiting image may sit there
                // at scale 0.
                if (shown[i] < 0 && images[i]->parent() && images[i]->scaleX() > 0) shown[i] = t;
            }
        }
        return shown;
    }
    static void ExpectStarts(const std::vector<double>& shown, const std::vector<double>& expected)
    {
        ASSERT_EQ(shown.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            // The tiny margin absorbs the rounding that builds up from adding 0.005 again and
            // again. An expected 0.1 therefore accepts readings from just under 0.1 up to 0.11.
            EXPECT_GE(shown[i], expected[i] - 1e-9) << "slot " << i;
            EXPECT_LE(shown[i], expected[i] + 2 * STEP) << "slot " << i;
        }
    }

    zestrel::test::ResourceScale scale{1};
    std::shared_ptr<engine::Clock> clock = std::make_shared<engine::Clock>();
    std::shared_ptr<engine::DisplayObjectContainer> layer = std::make_shared<engine::DisplayObjectContainer>();
    // Keyed by column and row. GoogleTest builds a new fixture for each test, so no piece carries
    // a scale or position over from another test.
    std::map<std::pair<int, int>, std::shared_ptr<VisibleItem>> pieces;
    ShapeEffectsStage stage;
    std::shared_ptr<InMatchItemExplosions> explosions;
};

}  // namespace

// G, T and cross: a shine reaches each arm cell 0.1 s per cell from the anchor, the anchor
// gets none, and each arm's arrow starts one step after the arm's last cell, pointing away.
TEST_F(ShapeEffects, AngularSpreadByDistanceFromTheAnchor)
{
    struct Case {
        std::string name;
        int type;
        std::vector<std::pair<int, int>> cells;  // anchor first
        std::vector<double> shines;              // per arm cell, in shape order
        std::vector<double> arrows;              // left, right, up, down, for the arms it has
        std::vector<double> rotations;
    };
    // Shines follow the order of the cells, arrows the fixed order left, right, up, down. In the T
    // the lower arm is listed first, yet its arrow comes last: two cells give shines at 0.1 and
    // 0.2 and an arrow at 0.3, after the two side arrows at 0.2. Angles grow clockwise on screen,
    // so π / 2 points down.
    const std::vector<Case> cases = {
        {"G arms of 2 and 3", ShapeType::G_RIGHT_DOWN, {{3, 3}, {4, 3}, {5, 3}, {3, 4}, {3, 5}, {3, 6}}, {0.1, 0.2, 0.1, 0.2, 0.3},
         {0.3, 0.4}, {0, M_PI / 2}},
        {"T", ShapeType::T_UP, {{3, 3}, {3, 4}, {3, 5}, {2, 3}, {4, 3}}, {0.1, 0.2, 0.1, 0.1}, {0.2, 0.2, 0.3}, {M_PI, 0, M_PI / 2}},
        {"cross filling row and column",
         ShapeType::CROSS,
         {{3, 3}, {3, 2}, {3, 1}, {3, 0}, {3, 4}, {3, 5}, {3, 6}, {3, 7}, {2, 3}, {1, 3}, {0, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}},
         {0.1, 0.2, 0.3, 0.1, 0.2, 0.3, 0.4, 0.1, 0.2, 0.3, 0.1, 0.2, 0.3, 0.4},
         {0.4, 0.5, 0.4, 0.5},
         {M_PI, 0, -M_PI / 2, M_PI / 2}},
    };
    // One instance plays all the cases, so the later ones also cover starting again after a
    // finished run, with a different number of arms.
    auto effects = std::make_shared<AngularShapeFX::AngularShapeEffects>(AngularShapeFX::AngularShapeEffects::Textures{Texture(), Texture()},
                                                                          stage, explosions, clock);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeData shape(64);
        Shape(shape, c.type, c.cells);
        bool done = false;
        effects->Start(shape, [&] { done = true; });
        const int arms = static_cast<int>(c.arrows.size());
        EXPECT_EQ(effects->Arrows().UsedSlots(), arms);
        for (int i = 0; i < arms; ++i) EXPECT_NEAR(effects->Arrows().SlotImage(i)->rotation(), c.rotations[static_cast<size_t>(i)], 1e-6);
        // Shines go in first and arrows after them, the order in which the expected times are
        // joined below. For the G, slots 0 to 4 in a failure message are shines and slots 5 and 6
        // are arrows.
        std::vector<std::shared_ptr<engine::Image>> watched;
        for (size_t i = 0; i < c.shines.size(); ++i) watched.push_back(effects->Shine().SlotImage(static_cast<int>(i)));
        for (int i = 0; i < arms; ++i) watched.push_back(effects->Arrows().SlotImage(i));
        // Read before the clock moves, so rings still waiting for their turn count as running. The
        // explosions are shared by all cases, so the count also relies on the previous case's
        // rings having ended.
        const int rings = explosions->RunningCount();
        EXPECT_EQ(rings, static_cast<int>(c.shines.size())) << "one small ring per arm cell";
        auto shown = FirstShown(watched, [&] { return done; });
        std::vector<double> expected = c.shines;
        expected.insert(expected.end(), c.arrows.begin(), c.arrows.end());
        ExpectStarts(shown, expected);
        EXPECT_TRUE(done);
        EXPECT_EQ(layer->numChildren(), 0) << "shines and arrows leave at their tracks' ends";
        if (c.type == ShapeType::CROSS) {
            EXPECT_EQ(c.shines.size(), 14u) << "all fourteen slots";
        }
    }
    effects->Delete();
}

// Pieces of a vertical arm deform with the track's scales exchanged, of a horizontal arm with
// them as they are; the anchor's piece is left alone and every piece ends upright in its cell.
TEST_F(ShapeEffects, ArmPiecesDeformAlongTheirArmAndStandAgain)
{
    AngularShapeFX::InShapeItemsAnimation deformation(stage);
    ShapeData shape(16);
    Shape(shape, ShapeType::G_RIGHT_DOWN, {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {1, 3}});
    bool done = false;
    deformation.Start(shape, [&] { done = true; });
    // These are the same objects the effect deforms, because pieceAt keeps one piece per cell.
    const auto anchor = stage.pieceAt(1, 1), horizontal = stage.pieceAt(2, 1), vertical = stage.pieceAt(1, 2);
    bool anchorMoved = false, sawDeformation = false;
    while (!done) {
        deformation.advanceTime(STEP);
        anchorMoved = anchorMoved || anchor->ScaleX() != 1 || anchor->ScaleY() != 1;
        // Frames with equal scales are passed over, as an exchange could not be seen in them. If
        // the horizontal piece were at 1.2 by 0.8, the vertical one would have to be at 0.8 by
        // 1.2.
        if (horizontal->ScaleX() != 1 && horizontal->ScaleX() != horizontal->ScaleY()) {
            // Both neighbours of the anchor play the same key frame at the same moment.
            EXPECT_FLOAT_EQ(vertical->ScaleX(), horizontal->ScaleY());
            EXPECT_FLOAT_EQ(vertical->ScaleY(), horizontal->ScaleX());
            sawDeformation = true;
        }
    }
    // Without this the test could pass with the comparison in the loop never having run.
    EXPECT_TRUE(sawDeformation);
    EXPECT_FALSE(anchorMoved);
    for (auto [x, y] : {std::pair{2, 1}, {3, 1}, {1, 2}, {1, 3}}) {
        const auto piece = stage.pieceAt(x, y);
        EXPECT_EQ(piece->ScaleX(), 1);
        EXPECT_EQ(piece->ScaleY(), 1);
        EXPECT_EQ(piece->X(), x * CELL + CELL / 2);
        EXPECT_EQ(piece->Y(), y * CELL + CELL / 2);
    }
    // The first Start is allowed because the run above has ended; the second comes with no step in
    // between and must report the error.
    EXPECT_EQ(unittest::FatalText([&] {
                  deformation.Start(shape, [] {});
                  deformation.Start(shape, [] {});
              }),
              "[Error] InShapeItemsAnimation::Start - called when is active;l=0");
    deformation.Delete();
}

// A five-line spreads 0.07 s a cell from its middle: shines and silhouettes on all five cells,
// the two arrows at 0.21 s out of its ends; silhouettes at 0.8 of their track's scale.
TEST_F(ShapeEffects, FiveLineSpreadsFromItsMiddle)
{
    struct Case {
        std::string name;
        int type;
        std::vector<std::pair<int, int>> cells;
        std::vector<double> rotations;
    };
    // Cells run from left to right or from top to bottom, so the middle is the third one. The
    // first angle belongs to the arrow leaving the left or top end.
    const std::vector<Case> cases = {
        {"horizontal", ShapeType::FIVE_H_LINE, {{1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}}, {M_PI, 0}},
        {"vertical", ShapeType::FIVE_V_LINE, {{6, 0}, {6, 1}, {6, 2}, {6, 3}, {6, 4}}, {-M_PI / 2, M_PI / 2}},
    };
    auto fx = std::make_shared<ShapeGlow::ShapeFX>(ShapeGlow::ShapeFX::Textures{Texture(), Texture(), Texture()}, stage, clock);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeData shape(64);
        Shape(shape, c.type, c.cells);
        bool done = false;
        fx->Start(shape, [&] { done = true; });
        ASSERT_EQ(fx->Arrows().UsedSlots(), 2);
        // Indices 0 to 4 are shines, 5 to 9 silhouettes and 10 and 11 arrows, matching the twelve
        // expected times built below.
        std::vector<std::shared_ptr<engine::Image>> watched;
        for (int i = 0; i < 5; ++i) watched.push_back(fx->Shine().SlotImage(i));
        for (int i = 0; i < 5; ++i) watched.push_back(fx->Siluet().SlotImage(i));
        for (int i = 0; i < 2; ++i) {
            EXPECT_NEAR(fx->Arrows().SlotImage(i)->rotation(), c.rotations[static_cast<size_t>(i)], 1e-6);
            watched.push_back(fx->Arrows().SlotImage(i));
        }
        const auto arrow0 = fx->Arrows().SlotImage(0);
        // Taken before the clock moves, along the axis of the line: x for the horizontal case, y
        // for the vertical one.
        const float start0 = c.type == ShapeType::FIVE_H_LINE ? arrow0->x() : arrow0->y();
        float silhouetteMost = 0;
        std::vector<double> shown(watched.size(), -1);
        double t = 0;
        float arrowFurthest = start0;
        while (!done && t < 2) {
            clock->advanceTime(STEP);
            t += STEP;
            for (size_t i = 0; i < watched.size(); ++i)
                if (shown[i] < 0 && watched[i]->parent() && watched[i]->scaleX() > 0) shown[i] = t;
            // Index 7 is the middle silhouette, which has no delay. Its largest scale is compared
            // with the track's peak after the loop.
            silhouetteMost = std::max(silhouetteMost, watched[7]->scaleX());
            // Holds the latest position seen while the arrow is on the layer, so the check below
            // compares where it was last seen with where it began.
            if (arrow0->parent()) arrowFurthest = c.type == ShapeType::FIVE_H_LINE ? arrow0->x() : arrow0->y();
        }
        // Distance from the middle cell times 0.07: the end cells are two away and start at 0.14.
        // The arrows count as three away, hence 0.21.
        const std::vector<double> spread = {0.14, 0.07, 0, 0.07, 0.14};
        std::vector<double> expected = spread;
        expected.insert(expected.end(), spread.begin(), spread.end());
        expected.insert(expected.end(), {0.21, 0.21});
        ExpectStarts(shown, expected);
        EXPECT_TRUE(done);
        EXPECT_LT(arrowFurthest, start0) << "the first arrow flies out of the left or top end";
        EXPECT_EQ(layer->numChildren(), 0);
        const auto& track = *ZestrelGame::AllAnimationsDataInstance()->GetSingleAnimationData("InMatchOfFiveItemsSiluet");
        double trackMost = 0;
        for (int i = 0; i < track.CountFrames(); ++i) trackMost = std::max(trackMost, track.GetFrameData(i).scaleX);
        // Stepping can miss the exact moment of the peak, so 3 % of it is allowed either way: a
        // track peaking at 1 accepts 0.77 to 0.83.
        EXPECT_NEAR(silhouetteMost, 0.8 * trackMost, 0.03 * trackMost);
    }
    EXPECT_EQ(unittest::FatalText([&] {
                  ShapeData shape(8);
                  Shape(shape, ShapeType::FIVE_H_LINE, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
                  fx->Start(shape, [] {});
                  fx->Start(shape, [] {});
              }),
              "[Error] ShapeFX::Start - called when is active;l=0");
    fx->Delete();
}

// A jam lies inside the line's last cell with its pivot on the border the line travelled
// towards; it shows from the step its delay runs out and goes back to the pool when its track
// ends.
TEST_F(ShapeEffects, BorderJamsSitOnTheBorderAfterTheirDelay)
{
    struct Case {
        int direction;
        float x, y, rotation;
    };
    // Cell (2, 3) spans 80 to 120 across and 120 to 160 down, with its centre at (100, 140). Each
    // position is the middle of one of its borders. Unturned, the splash reaches left from its
    // pivot, so turning it by the direction's angle keeps it inside the cell.
    const std::vector<Case> cases = {
        {Direction::LEFT, 80, 140, static_cast<float>(M_PI)},
        {Direction::RIGHT, 120, 140, 0},
        {Direction::UP, 100, 120, static_cast<float>(-M_PI / 2)},
        {Direction::DOWN, 100, 160, static_cast<float>(M_PI / 2)},
    };
    const auto jamTexture = engine::Texture::fromColor(12, 30, 0xffff0000);
    std::vector<std::shared_ptr<BorderJam>> made;
    // Records each jam the pool asks for, so the test can reach its image and count how many were
    // made.
    BorderJams jams([&] {
        made.push_back(std::make_shared<BorderJam>(jamTexture, layer, CELL));
        return made.back();
    });
    // A line of n hit cells ends in its jam 0.15 + (n + 1) × 0.1 s after the match.
    for (int n = 0; n < 4; ++n) {
        const auto& c = cases[static_cast<size_t>(n)];
        SCOPED_TRACE(c.direction);
        // Gives 0.25 s for the first case and 0.55 s for the last.
        const double delay = 0.15 + (n + 1) * 0.1;
        jams.AddJamOnBorder(2, 3, delay, c.direction);
        const auto jam = made.back();
        EXPECT_EQ(jam->Image()->pivotX(), 12) << "pivot on the right edge of the 12-unit splash";
        double t = 0, shownAt = -1;
        while (jams.RunningCount() > 0 && t < 3) {
            jams.advanceTime(STEP);
            t += STEP;
            // Here being on the layer counts as shown, whatever the scale.
            if (shownAt < 0 && jam->Image()->parent()) shownAt = t;
        }
        EXPECT_GE(shownAt, delay - 1e-9);
        EXPECT_LE(shownAt, delay + 2 * STEP);
        // Read after the jam has left the layer; its image still holds the position and angle of
        // the run.
        EXPECT_FLOAT_EQ(jam->Image()->x(), c.x);
        EXPECT_FLOAT_EQ(jam->Image()->y(), c.y);
        EXPECT_NEAR(jam->Image()->rotation(), c.rotation, 1e-6);
        EXPECT_FALSE(jam->Image()->parent()) << "off the screen at its end";
        EXPECT_EQ(jams.Pool().IdleCount(), 1) << "back in the pool in the step it ended";
    }
    // Each case waits until nothing is running, so the next one finds the jam idle and needs no
    // new one.
    EXPECT_EQ(made.size(), 1u) << "one jam, reused";
    EXPECT_EQ(unittest::FatalText([&] { jams.AddJamOnBorder(0, 0, 0, Direction::UNKNOWN); }),
              "[Error] BorderJam::Start - invalid direction: 0;l=0");
    jams.Delete();
}
