/*
 * Checks InfectedItems, a set that holds at most one pending hit per cell, on a FakeMatchField
 * whose clock the tests move by hand. A hit goes in through AddIfNotExist, waits out its delay
 * while the clock advances, acts on the piece then in its cell and leaves the set. The first test
 * looks only at what is stored when hits merge, the second runs one hit against each kind of piece
 * and compares log, board and multiplier, and the third covers delays and two sets sharing one
 * field. The fixture loads the items table before each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Units/Direction.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/InfectedItems/InfectedItems.h"
#include "unit/GamePlay/LevelField/Matching/FakeMatchField.h"

namespace {

class Hits : public ::testing::Test {
protected:
    void SetUp() override { LevelTestSupport::LoadShippedItemsTable(); }
};

// These two kinds stand for the two sides of the merge rule: a NEIGHBOUR hit leaves an existing
// entry as it is, while a BULLET hit may rewrite it.
constexpr int NEIGHBOUR = InfectedItem::INFECTED_BY_THREE_LINE_MATCH;
constexpr int BULLET = InfectedItem::INFECTED_BY_BULLET;

}  // namespace

TEST_F(Hits, OneEntryPerCellWithTheMergeRule)
{
    // The arguments of one AddIfNotExist call; the cell is (1,1) for every case.
    struct Add {
        double delay;
        int kind, direction;
    };
    struct Case {
        std::string name;
        std::vector<Add> adds;
        double delay;
        int kind, direction;
    };
    // Delay and direction merge separately between two lines. With 0.45 UP and then 0.25 LEFT the
    // entry holds 0.25 LEFT; with 0.25 UP and then 0.45 DOWN it keeps 0.25 but turns DOWN. Over a
    // neighbour hit the line's delay wins even though it is later, 0.35 over 0.
    const std::vector<Case> cases = {
        {"a line over a neighbour hit takes its delay and direction", {{0, NEIGHBOUR, 0}, {0.35, BULLET, Direction::UP}}, 0.35, BULLET, Direction::UP},
        {"of two lines the earlier delay, the later direction", {{0.45, BULLET, Direction::UP}, {0.25, BULLET, Direction::LEFT}}, 0.25, BULLET,
         Direction::LEFT},
        {"a later line never delays an earlier one", {{0.25, BULLET, Direction::UP}, {0.45, BULLET, Direction::DOWN}}, 0.25, BULLET,
         Direction::DOWN},
        {"a neighbour hit over a line changes nothing", {{0.35, BULLET, Direction::RIGHT}, {0, NEIGHBOUR, 0}}, 0.35, BULLET, Direction::RIGHT},
        {"a second neighbour hit changes nothing", {{0, InfectedItem::INFECTED_BY_G_MATCH, 0}, {0, NEIGHBOUR, 0}}, 0,
         InfectedItem::INFECTED_BY_G_MATCH, 0},
    };
    for (const auto& c : cases) {
        auto field = std::make_shared<FakeMatchField>(std::vector<std::string>{"RRR", "RRR"});
        // A new field and set for each case, and the clock is not advanced, so no entry can act or
        // expire before it is read.
        InfectedItems hits(3, 2, field, field->clock);
        bool first = true;
        for (const auto& add : c.adds) {
            // True means a new entry was made. A merge returns false even when it changes the
            // entry, as in the first case, where the delay goes from 0 to 0.35.
            EXPECT_EQ(hits.AddIfNotExist(1, 1, add.delay, add.kind, add.direction), first) << c.name;
            first = false;
        }
        ASSERT_EQ(hits.Count(), 1) << c.name;
        EXPECT_DOUBLE_EQ(hits.Entry(0).TimeDelay(), c.delay) << c.name;
        EXPECT_EQ(hits.Entry(0).InfectedBy(), c.kind) << c.name;
        EXPECT_EQ(hits.Entry(0).InfectingWaveDirection(), c.direction) << c.name;
    }
    auto field = std::make_shared<FakeMatchField>(std::vector<std::string>{"R"});
    InfectedItems hits(1, 1, field, field->clock);
    // Cells off the board, here x = -1 and y = 1 on a 1 by 1 field, are refused with the same
    // false as a merge, so the return value alone can't tell the two apart.
    EXPECT_FALSE(hits.AddIfNotExist(-1, 0, 0, NEIGHBOUR, 0));
    EXPECT_FALSE(hits.AddIfNotExist(0, 1, 0, NEIGHBOUR, 0));
    EXPECT_TRUE(hits.AddIfNotExist(0, 0, 0, NEIGHBOUR, 0));
    EXPECT_FALSE(hits.AddIfNotExist(0, 0, 0, BULLET, Direction::UP)) << "a full set merges";
    EXPECT_EQ(hits.Count(), 1);
}

// What one hit does, by the piece in its cell when it acts.
TEST_F(Hits, ReactionByPiece)
{
    struct Case {
        std::string name;
        int type;
        int kind;
        int layers;
        bool allowed;
        bool thornBusy;
        std::vector<std::string> log;
        int typeAfter;
        int multiplierAfter;
    };
    const int R = Item::FIRST_BERRY;
    // A berry that takes the hit goes from multiplier 0 to 1. For neighbour and four-line hits
    // this is logged as a separate inc; for a line it is the "+1" at the end of the jam entry,
    // which is absent when the berry is not allowed although the splash still plays.
    const std::vector<Case> cases = {
        {"plain berry, neighbour hit", R, NEIGHBOUR, 0, true, false, {"inc(1,0)", "plusOne(1,0)"}, R, 1},
        {"plain berry the goal does not list", R, NEIGHBOUR, 0, false, false, {}, R, 0},
        {"plain berry, four-line", R, InfectedItem::INFECTED_BY_FOUR_LINE_MATCH, 0, true, false, {"inc(1,0)", "byFour(1,0)"}, R, 1},
        {"plain berry, four-line, not allowed", R, InfectedItem::INFECTED_BY_FOUR_LINE_MATCH, 0, false, false, {}, R, 0},
        {"plain berry, line", R, BULLET, 0, true, false, {"jam(1,0) d4 +1"}, R, 1},
        {"plain berry, line, not allowed: the splash alone", R, BULLET, 0, false, false, {"jam(1,0) d4"}, R, 0},
        {"iced berry", Item::FIRST_BERRY_ICE, BULLET, 0, true, false, {}, Item::FIRST_BERRY_ICE, 0},
        {"wall with one layer", Item::WALL, NEIGHBOUR, 1, true, false, {"destroyLayer(1,0)", "removeWall(1,0)"}, Item::EMPTY_ITEM, 0},
        {"wall with two layers", Item::WALL, NEIGHBOUR, 2, true, false, {"destroyLayer(1,0)"}, Item::WALL, 0},
        {"wall with no layer left", Item::WALL, NEIGHBOUR, 0, true, false, {}, Item::WALL, 0},
        {"flower's last layer", Item::FLOWER, BULLET, 1, true, false, {"destroyLayer(1,0)"}, Item::FLOWER, 0},
        {"fire's last layer", Item::FIRE, NEIGHBOUR, 1, true, false, {"extinguish(1,0)", "fireExtinguished", "removeFire(1,0)"}, Item::EMPTY_ITEM, 0},
        {"thorn", Item::THORN, NEIGHBOUR, 0, true, false, {"destroyThorn(1,0)", "removeThorn(1,0)", "thornsDestroyed+1"}, Item::EMPTY_ITEM, 0},
        {"thorn already in its animation", Item::THORN, NEIGHBOUR, 0, true, true, {}, Item::THORN, 0},
        {"fox", Item::FOX, NEIGHBOUR, 0, true, false, {"stun(1,0)"}, Item::FOX, 0},
        {"mole", Item::MOLE, BULLET, 0, true, false, {"stun(1,0)"}, Item::MOLE, 0},
        {"honeycomb", Item::HONEYCOMB, NEIGHBOUR, 0, true, false, {}, Item::HONEYCOMB, 0},
        {"honey", Item::HONEY, NEIGHBOUR, 0, true, false, {}, Item::HONEY, 0},
        {"gap", Item::LEVEL_GAP, BULLET, 0, true, false, {}, Item::LEVEL_GAP, 0},
    };
    for (const auto& c : cases) {
        auto field = std::make_shared<FakeMatchField>(std::vector<std::string>{"RRR"});
        field->field.board->SetItem(1, 0, c.type);
        field->layers[{1, 0}] = c.layers;
        // The goal then lists one other colour only, so the plain FIRST_BERRY in the cell is no
        // longer allowed.
        if (!c.allowed) field->allowedBerries = {Item::FIRST_BERRY + 3};
        if (c.thornBusy) field->thornsInDestroying.insert({1, 0});
        InfectedItems hits(3, 1, field, field->clock);
        hits.AddIfNotExist(1, 0, 0, c.kind, Direction::RIGHT);
        // The hit was added with delay 0, so a single frame is enough for it to act.
        field->Advance(1.0 / 60);
        EXPECT_EQ(field->log, c.log) << c.name;
        // Holds for the rows with an empty log too: a hit that finds nothing to do still ends and
        // does not linger in the set.
        EXPECT_TRUE(hits.IsComplete()) << c.name;
        EXPECT_EQ(field->ItemType(1, 0), c.typeAfter) << c.name;
        EXPECT_EQ(field->Multiplier(1, 0), c.multiplierAfter) << c.name;
        // Unlike a wall, fire or thorn, a flower keeps its cell after its last layer and is marked
        // for collecting instead.
        if (c.type == Item::FLOWER) {
            EXPECT_EQ(field->marked.count({1, 0}), 1u) << "the flower goes to its goal";
        }
    }
}

TEST_F(Hits, ActAtTheirDelayAndEndAtOnceOnPiecesThatTakeNoHit)
{
    auto field = std::make_shared<FakeMatchField>(std::vector<std::string>{"RHR"});
    InfectedItems hits(3, 1, field, field->clock);
    hits.AddIfNotExist(0, 0, 0.35, BULLET, Direction::LEFT);
    hits.AddIfNotExist(1, 0, 0.35, BULLET, Direction::LEFT);
    field->Advance(0.1);
    // Only 0.1 s of the 0.35 s delay has passed, so the honeycomb's entry did not wait for its
    // time, while the berry's entry is still there.
    EXPECT_EQ(hits.Count(), 1) << "the honeycomb's entry ends on its first tick";
    field->Advance(0.2);
    EXPECT_TRUE(field->log.empty());
    // 0.1 + 0.2 + 0.05 reaches the 0.35 s delay, and the berry is hit in this step.
    field->Advance(0.05);
    EXPECT_EQ(field->log, std::vector<std::string>{"jam(0,0) d3 +1"});
    EXPECT_TRUE(hits.IsComplete());
    // A set with no entries left takes itself off the clock.
    EXPECT_EQ(field->clock->objectCount(), 0u);

    // A wall hit twice in one step: the first hit takes the layer, the second finds none.
    field->log.clear();
    field->field.board->SetItem(2, 0, Item::WALL);
    field->layers[{2, 0}] = 1;
    // Two sets are needed here, because one set would merge the second hit on (2,0) into the
    // first.
    InfectedItems first(3, 1, field, field->clock), second(3, 1, field, field->clock);
    first.AddIfNotExist(2, 0, 0, NEIGHBOUR, 0);
    second.AddIfNotExist(2, 0, 0, NEIGHBOUR, 0);
    field->Advance(1.0 / 60);
    EXPECT_EQ(field->log, (std::vector<std::string>{"destroyLayer(2,0)", "removeWall(2,0)"}));
    EXPECT_TRUE(first.IsComplete() && second.IsComplete());
}
