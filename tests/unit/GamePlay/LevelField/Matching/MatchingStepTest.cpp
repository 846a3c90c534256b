/*
 * Runs whole matching steps through ShapeMatcherController on a fake field, and tests some of its
 * helpers by themselves. MatchAllMatches finds the shapes, starts their matchers and returns true;
 * frames of Advance then deliver pushes, line hits and at last the callback. When nothing matches
 * it returns false and drops the callback. The controller keeps a cascade counter from call to
 * call, and this counter is the factor on every score, so a test's result depends on the calls
 * made before it. Scores are 20 per berry, times its multiplier + 1, times that factor.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Common/Goals/PatternType.h"
#include "Common/Units/Direction.h"
#include "GamePlay/LevelField/Matching/Constants/ShapeType.h"
#include "GamePlay/LevelField/Matching/PatternsMatchTesterAndExecutor.h"
#include "GamePlay/LevelField/Matching/ShapeMatcherController.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ShapeCollapse/ShapeCollapse.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ShapeMatcherPool.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeDataPool.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeRecognitor.h"
#include "unit/GamePlay/LevelField/Matching/FakeMatchField.h"
#include "unit/GamePlay/LevelField/Matching/ShapeTablesTestSupport.h"

using LevelTestSupport::Checker;
using LevelTestSupport::FatalText;
using ShapeTablesTestSupport::MakeShape;
using ShapeTablesTestSupport::Offsets;

namespace {

// A field and its controller for one test. The controller must be initialised before the first
// match and deleted at the end, as it stays on the field's clock between steps.
struct Level {
    std::shared_ptr<FakeMatchField> field;
    std::shared_ptr<ShapeMatcherController> controller;

    // Checker fills the dots of the drawn rows with other pieces, so a dot in the input is a
    // filler berry, while a dot in Picture is an empty cell.
    explicit Level(const std::vector<std::string>& rows) : field(std::make_shared<FakeMatchField>(Checker(rows)))
    {
        const int width = field->field.board->Width(), height = field->field.board->Height();
        controller = std::make_shared<ShapeMatcherController>(field, field->field.recognitor, width, height, field->clock);
        controller->Init();
    }
    ~Level() { controller->Delete(); }

    // One matching call to its end; the frames it took.
    int Match()
    {
        bool done = false;
        // True is a promise that the callback will come, which is what the loop below relies on.
        EXPECT_TRUE(controller->MatchAllMatches([&] { done = true; }));
        int frames = 0;
        // 1200 frames are 20 s, far beyond the length of the steps here; the cap turns a lost
        // callback into a failure.
        while (!done && frames < 1200) {
            field->Advance(1.0 / 60);
            ++frames;
        }
        EXPECT_TRUE(done) << "the call never ended";
        return frames;
    }
    void Draw(const std::vector<std::string>& rows) { LevelTestSupport::Draw(*field->field.board, Checker(rows)); }
    // Searches the whole log since it was last cleared and tells nothing about order.
    bool Logged(const std::string& text) const { return std::find(field->log.begin(), field->log.end(), text) != field->log.end(); }
};

class Matching : public ::testing::Test {
protected:
    void SetUp() override { LevelTestSupport::LoadShippedItemsTable(); }
};

}  // namespace

// The counter rises at the start and at the end of each call that matched: 1, 3, 5, 7, 9.
TEST_F(Matching, CascadeFactorsAndChainSoundsOfAChain)
{
    Level level({"RRR.", "....", "...."});
    // The three reds count 1 + 3 + 5 = 9, and 9 * 20 with factor 1 gives the 180 below.
    level.field->multipliers = {{{0, 0}, 0}, {{1, 0}, 2}, {{2, 0}, 4}};
    level.Match();
    EXPECT_EQ(level.field->score, 180);
    EXPECT_EQ(level.field->Picture()[0], std::string("...B"));
    // One matched call raises the counter twice, from 0 to 1 for its own factor and then to 2, so
    // the next call plays at 3.
    EXPECT_EQ(level.controller->GetCascadesNum(), 2);
    EXPECT_EQ(level.field->chainSounds, std::vector<int>{1});
    const std::vector<int> factors = {3, 5, 7, 9};
    for (int factor : factors) {
        const int before = level.field->score;
        level.Draw({"RRR."});
        level.Match();
        // With factor 3 this is 3 * 3 * 20 = 180. The multipliers given at the start went with the
        // first berries; the new ones in the same cells count as 1 each.
        EXPECT_EQ(level.field->score - before, factor * 3 * 20);
    }
    EXPECT_EQ(level.field->chainSounds, (std::vector<int>{1, 3, 5, 7}));
    EXPECT_FALSE(level.controller->MatchAllMatches([] { ADD_FAILURE() << "no callback after false"; }));
    // A call that matches nothing ends the chain and puts the counter back to 0.
    EXPECT_EQ(level.controller->GetCascadesNum(), 0);
    EXPECT_EQ(level.field->busy, 0);
    level.controller->ResetCascadesCount();
    level.Draw({"RRR."});
    const int before = level.field->score;
    level.Match();
    // Factor 1 again: 1 * 3 * 20.
    EXPECT_EQ(level.field->score - before, 60) << "a swap's reset starts the next chain at 1";
}

// The L shape plays first; the line of five waits for its matcher and its pushes.
TEST_F(Matching, LinesOfFiveRunAfterEveryOtherShapeHasSettled)
{
    Level level({"RRRRR...", "........", ".....GGG", ".......G", ".......G", "........"});
    bool done = false;
    ASSERT_TRUE(level.controller->MatchAllMatches([&] { done = true; }));
    // Both shapes are found by the same call, but only the L's effect has started when it returns.
    EXPECT_TRUE(level.Logged("angularFX " + std::to_string(ShapeType::G_LEFT_DOWN)));
    EXPECT_FALSE(level.Logged("fiveFX " + std::to_string(ShapeType::FIVE_H_LINE)));
    EXPECT_EQ(level.field->score, 100) << "the L scores at once";
    // The pushes end at 0.15 + 0.3 + 0.3 = 0.75 s, so 0.74 s is just before that.
    level.field->Advance(0.74);
    EXPECT_FALSE(level.Logged("fiveFX " + std::to_string(ShapeType::FIVE_H_LINE))) << "pushes out 0.15 s late, 0.3 s out and 0.3 s back";
    EXPECT_TRUE(level.Logged("push(6,3) p1"));
    // The L's last line cell, seven cells out, is hit at 0.15 + 0.7 s; the L ends with it.
    while (!level.Logged("fiveFX " + std::to_string(ShapeType::FIVE_H_LINE)) && level.field->Now() < 5) level.field->Advance(1.0 / 60);
    // The L's corner is at (7,2) and its line runs to column 0, seven cells away: 0.15 + 0.1 * 7 =
    // 0.85 s. The upper limit leaves two frames, since hits and starts happen only on a frame.
    EXPECT_GE(level.field->Now(), 0.85 - 1e-9);
    EXPECT_LT(level.field->Now(), 0.85 + 2.0 / 60);
    // The five-line adds 5 * 20 with the same factor 1, because both shapes belong to one call.
    EXPECT_EQ(level.field->score, 200);
    EXPECT_TRUE(level.field->flyingScores.empty()) << "floating scores wait for the whole step";
    for (int i = 0; i < 120 && !done; ++i) level.field->Advance(1.0 / 60);
    ASSERT_TRUE(done);
    // Red comes first although the L scored earlier, so this list does not follow the order of
    // scoring.
    EXPECT_EQ(level.field->flyingScores, (std::vector<std::pair<int, int>>{{100, Item::FIRST_BERRY}, {100, Item::FIRST_BERRY + 2}}));
    EXPECT_EQ(level.field->busy, 0);
    EXPECT_EQ(level.field->clock->objectCount(), 1u) << "only the controller stays on the clock";
}

// A red five-line takes every plain red berry, counts each as multiplier + 1, and an iced red
// only inside the line.
TEST_F(Matching, FiveLineTakesItsColourAndCountsIt)
{
    Level level({"RRrRR.", "......", ".R..r.", "......"});
    level.field->multipliers = {{{1, 2}, 2}};
    bool done = false;
    ASSERT_TRUE(level.controller->MatchAllMatches([&] { done = true; }));
    // Five cells of the line count 1 each and the red at (1,2) counts 2 + 1 = 3, which makes 8.
    // The iced red at (4,2) adds nothing.
    EXPECT_EQ(level.field->score, 8 * 20);
    auto marked = level.field->marked;
    EXPECT_EQ(marked, (std::set<FakeMatchField::Cell>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {1, 2}}));
    // The pivot is the middle of the line, even though that berry is iced.
    EXPECT_EQ(level.field->pivots, (std::set<FakeMatchField::Cell>{{2, 0}}));
    EXPECT_TRUE(level.Logged("byFive(1,2)"));
    EXPECT_FALSE(level.Logged("byFive(4,2)"));
    EXPECT_TRUE(level.Logged("push(0,1) p2")) << "the line pushes the row below it";
    for (int i = 0; i < 120 && !done; ++i) level.field->Advance(1.0 / 60);
    ASSERT_TRUE(done);
    EXPECT_EQ(level.field->Picture()[0], std::string("..R..B")) << "the iced berry of the line loses its ice";
    // The plain red at (1,2) is gone from outside the line, while the iced one at (4,2) keeps its
    // ice.
    EXPECT_EQ(level.field->Picture()[2], std::string("W.WBrB"));
}

TEST_F(Matching, LinesRunToTheFarNonGapCellAndSplashBeyondIt)
{
    // The L's row arm shoots up its columns; column 0 ends at a gap in row 0.
    Level level({"_..", "...", "..R", "..R", "RRR"});
    ASSERT_TRUE(level.controller->MatchAllMatches([] {}));
    // The number after t is the jam time in hundredths of a second, 0.15 + 0.1 * (n + 1) for a
    // line n cells long. From row 4 up to (0,1) are three cells, giving 0.55; column 1 has no gap
    // and reaches row 0 in four, giving 0.65.
    EXPECT_TRUE(level.Logged("border(0,1) d" + std::to_string(Direction::UP) + " t55"));
    EXPECT_TRUE(level.Logged("border(1,0) d" + std::to_string(Direction::UP) + " t65"));
    // The column arm shoots left from column 2 along rows 2 and 3. Two cells each give 0.45 s.
    EXPECT_TRUE(level.Logged("border(0,3) d" + std::to_string(Direction::LEFT) + " t45"));
    EXPECT_TRUE(level.Logged("border(0,2) d" + std::to_string(Direction::LEFT) + " t45"));
}

TEST_F(Matching, ShapesOfTheFirstCascadeAfterASwapAreCountedButNoCross)
{
    // The reds form a cross with arms of 1 and the greens a line of three, so one call holds a
    // shape that is counted and one that is not.
    Level level({".R.....", "RRR.GGG", ".R.....", "......."});
    level.Match();
    EXPECT_TRUE(level.Logged("count " + std::to_string(ShapeType::THREE_H_LINE)));
    EXPECT_FALSE(level.Logged("count " + std::to_string(ShapeType::CROSS)));
    // Logged would still find the count from the first call, so the log has to be empty before the
    // second.
    level.field->log.clear();
    level.Draw({"GGG...."});
    // No reset comes between the two calls, so this one continues the chain.
    level.Match();
    EXPECT_FALSE(level.Logged("count " + std::to_string(ShapeType::THREE_H_LINE))) << "a later cascade is not counted";
}

TEST_F(Matching, PatternGoalTakesItsShapeBeforeTheMatchersStart)
{
    Level level({"RRRR", "....", "GGG."});
    level.field->patternsGoal = true;
    level.field->neededPattern = PatternType::THREE_IN_LINE_PATTERN;
    ASSERT_TRUE(level.controller->MatchAllMatches([] {}));
    // Both rows could give a line of three, yet the goal receives just one.
    EXPECT_EQ(level.field->takenPatterns, std::vector<std::string>{std::to_string(ShapeType::THREE_H_LINE)}) << "one pattern per step";
    EXPECT_EQ(level.field->score, 0);
    // The matchers wait one second for the pattern to be taken: nothing is scored at 0.99 s and
    // everything at 1.01 s.
    level.field->Advance(0.99);
    EXPECT_EQ(level.field->score, 0);
    level.field->Advance(0.02);
    // Giving a pattern to the goal costs no score; all four reds and all three greens still count.
    EXPECT_EQ(level.field->score, 4 * 20 + 3 * 20);
}

TEST_F(Matching, PatternCutFromAShape)
{
    // The cells and the expected cut are offsets from the same anchor, (4,4) below. A cutType of 0
    // means that no pattern can be cut.
    struct Case {
        std::string name;
        int type;
        Offsets cells;
        int needed;
        int cutType;
        Offsets cut;
    };
    // Where a shape holds several fitting pieces, the rows fix which one is taken. The first T
    // also has a bar of three cells, (-1,0) to (1,0), but the stem is cut. A cross gives an L only
    // if its arms are long enough; arms of 1 are not.
    const std::vector<Case> cases = {
        {"a T with bar arms of 1 gives the junction and its stem", ShapeType::T_DOWN, {{0, 0}, {0, 1}, {0, 2}, {-1, 0}, {1, 0}},
         PatternType::THREE_IN_LINE_PATTERN, ShapeType::THREE_V_LINE, {{0, 0}, {0, 1}, {0, 2}}},
        {"four from the left end of a five", ShapeType::FIVE_H_LINE, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, PatternType::FOUR_IN_LINE_PATTERN,
         ShapeType::FOUR_H_LINE, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"an L's left arm from its far end to the corner", ShapeType::G_LEFT_UP, {{0, 0}, {-1, 0}, {-2, 0}, {0, -1}, {0, -2}},
         PatternType::THREE_IN_LINE_PATTERN, ShapeType::THREE_H_LINE, {{-2, 0}, {-1, 0}, {0, 0}}},
        {"a T from a cross, bar arms first", ShapeType::CROSS, {{0, 0}, {0, -1}, {0, -2}, {0, 1}, {-1, 0}, {1, 0}}, PatternType::T_PATTERN,
         ShapeType::T_UP, {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, -2}}},
        {"a cross in left, right, up, down order", ShapeType::CROSS, {{0, 0}, {0, -1}, {0, 1}, {-1, 0}, {1, 0}}, PatternType::CROSS_PATTERN,
         ShapeType::CROSS, {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}}},
        {"no L from a cross with arms of 1", ShapeType::CROSS, {{0, 0}, {0, -1}, {0, 1}, {-1, 0}, {1, 0}}, PatternType::G_PATTERN, 0, {}},
        {"no L from a line", ShapeType::FIVE_V_LINE, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}, PatternType::G_PATTERN, 0, {}},
        {"nothing when all patterns are made", ShapeType::FIVE_V_LINE, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}, PatternType::UNKNOWN, 0, {}},
    };
    for (const auto& c : cases) {
        ShapeData shape(64), cut(64);
        MakeShape(shape, c.type, 4, 4, c.cells);
        const bool found = PatternsMatchTesterAndExecutor::GetPatternFromShape(shape, c.needed, cut);
        EXPECT_EQ(found, c.cutType != 0) << c.name;
        // After false there is no cut to compare, so the rest of the case is skipped.
        if (!found) continue;
        ShapeData expected(64);
        MakeShape(expected, c.cutType, 4, 4, c.cut);
        EXPECT_EQ(cut.ShapeType(), c.cutType) << c.name;
        ASSERT_EQ(cut.Size(), expected.Size()) << c.name;
        // The order of the cells matters as well as the set: the L's arm has to run from (-2,0) to
        // the corner, not outwards from it.
        for (int i = 0; i < cut.Size(); ++i) {
            EXPECT_TRUE(cut.GetIntCoordsVectorInstance().GetElementRef(i).IsEqualWith(expected.GetIntCoordsVectorInstance().GetElementRef(i)))
                << c.name << " cell " << i;
        }
    }
}

TEST_F(Matching, CollapsePivotByShapeAndItsMoveFlags)
{
    // Swapped and fallen are board cells, while pivot is an index into the shape's cells. The
    // shape is anchored at (0,1), so offset (2,0) is board cell (2,1).
    struct Case {
        std::string name;
        int type;
        Offsets cells;
        std::vector<FakeMatchField::Cell> swapped, fallen;
        int pivot;
    };
    const Offsets three = {{0, 0}, {1, 0}, {2, 0}};
    // Moved pieces decide only for lines of three and four, and only when the choice is clear:
    // with two fallen pieces the result is index 1, the same as with none. The five-line and the L
    // ignore the swapped piece at index 0 or 2 and keep their middle and corner.
    const std::vector<Case> cases = {
        {"the swapped piece", ShapeType::THREE_H_LINE, three, {{2, 1}}, {}, 2},
        {"the one piece that fell", ShapeType::FOUR_V_LINE, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}, {}, {{0, 1}}, 0},
        {"two moved pieces: the second cell", ShapeType::THREE_H_LINE, three, {}, {{0, 1}, {2, 1}}, 1},
        {"no moved piece: the second cell", ShapeType::THREE_H_LINE, three, {}, {}, 1},
        {"five-line: the middle", ShapeType::FIVE_H_LINE, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, {{0, 1}}, {}, 2},
        {"L: the corner", ShapeType::G_RIGHT_DOWN, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}}, {{2, 1}}, {}, 0},
    };
    for (const auto& c : cases) {
        FakeMatchField field({"HHHHH", "HHHHH", "HHHHH", "HHHHH", "HHHHH"});
        field.swapped = {c.swapped.begin(), c.swapped.end()};
        field.fallen = {c.fallen.begin(), c.fallen.end()};
        ShapeData shape(64);
        MakeShape(shape, c.type, 0, 1, c.cells);
        EXPECT_EQ(ShapeCollapse::PivotIndex(shape, field), c.pivot) << c.name;
    }
    FakeMatchField field({"H"});
    ShapeData shape(4);
    // THREE_LINE names no direction and is not accepted as the type of a found shape, so the call
    // is fatal and puts the type number in the message.
    MakeShape(shape, ShapeType::THREE_LINE, 0, 0, {{0, 0}});
    EXPECT_EQ(FatalText([&] { ShapeCollapse::PivotIndex(shape, field); }), "ShapeCollapse - unknown shape type: 17");
}

TEST_F(Matching, HoneycombsCollapseIntoABeehiveAndBeehivesIntoHoney)
{
    Level level({".H.", "H.H", ".E.", "EEE", ".E."});
    // Row 1 is now a line of three honeycombs, and the beehives below still form a cross with its
    // centre at (1,3), so one call collapses both.
    level.Draw({".H.", "HHH"});
    level.field->swapped = {{1, 1}};
    // The arrival callbacks are kept by the field, so the slides can be checked before any of them
    // has ended.
    level.field->holdCollapseMoves = true;
    bool done = false;
    ASSERT_TRUE(level.controller->MatchAllMatches([&] { done = true; }));
    EXPECT_EQ(level.field->score, 0) << "collapses score nothing";
    EXPECT_TRUE(level.Logged("slide(0,1)->(1,1)"));
    // Either arm of the cross will do, as the test does not depend on which one is logged.
    EXPECT_TRUE(level.Logged("slide(1,0)->(1,3)") || level.Logged("slide(1,2)->(1,3)"));
    // The callbacks are moved into a vector of their own first, so one that adds another held move
    // can't disturb the loop.
    for (auto& arrive : std::vector<IMatchField::Done>(std::move(level.field->heldCollapseMoves))) arrive();
    level.field->holdCollapseMoves = false;
    EXPECT_EQ(level.field->Picture()[1], std::string(".E.")) << "the beehive stands where the swapped honeycomb was";
    EXPECT_EQ(level.field->ItemType(1, 3), Item::HONEY) << "the cross of beehives turns to honey at its centre";
    // The honey is marked for collecting at once, while the new beehive stays on the board
    // unmarked.
    EXPECT_EQ(level.field->marked, (std::set<FakeMatchField::Cell>{{1, 3}}));
    for (int i = 0; i < 120 && !done; ++i) level.field->Advance(1.0 / 60);
    EXPECT_TRUE(done);
}

TEST_F(Matching, MatcherPoolAndShapeFaults)
{
    FakeMatchField plain({"RRR"});
    auto field = std::make_shared<FakeMatchField>(std::vector<std::string>{"RRR", "WWW"});
    ShapeMatcherPool pool(field, 3, 2, field->clock);
    EXPECT_EQ(FatalText([&] { pool.GetInstanceFromPool(ShapeType::UNKNOWN); }), "ShapeMatcherPool::MapShapeTypeToGenericType - wrong shape type");
    auto matcher = pool.GetInstanceFromPool(ShapeType::THREE_H_LINE);
    // This shape has room for six cells but holds none, and the size check is on the cells it
    // holds.
    auto shape = std::make_shared<ShapeData>(6);
    EXPECT_EQ(FatalText([&] { matcher->DoMatch(shape, [] {}, 1); }), "ShapeMatcher::DoMatch - Wrong shape size");
    // Clears the failed call, so that the next one fails for its own reason.
    matcher->Reset();
    field->field.board->SetItem(0, 0, Item::WALL);
    field->field.board->SetItem(1, 0, Item::WALL);
    field->field.board->SetItem(2, 0, Item::WALL);
    // The size is right this time, so DoMatch gets as far as looking at the pieces and finds
    // walls, which have no berry colour to match.
    MakeShape(*shape, ShapeType::THREE_H_LINE, 0, 0, {{0, 0}, {1, 0}, {2, 0}});
    EXPECT_EQ(FatalText([&] { matcher->DoMatch(shape, [] {}, 1); }), "ShapeMatcher::DoMatch - shape of unknown berries");
    matcher->Reset();
    pool.ReleaseToPool(matcher);
    // The matcher was handed out for a horizontal three and comes back for a vertical one: the
    // pool keeps one kind for both, so a matcher can't rely on its earlier direction.
    EXPECT_EQ(pool.GetInstanceFromPool(ShapeType::THREE_V_LINE), matcher) << "a released matcher is reused by its kind";
    pool.Delete();
}
