/*
 * Checks the three tables worked out from a finished shape: the neighbouring cells each shape cell
 * hits, the directions in which its cells shoot lines, and the pushes given to pieces around it.
 * Helpers place a shape at an anchor, let a builder fill a table and turn the entries into text or
 * plain structs, so whole tables are compared in order. Kind and cells are passed separately,
 * which allows deliberately mismatched shapes for the fault cases. Those cases compare the text of
 * the fatal error, and several of them depend on what earlier calls left in the table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "Common/Units/Direction.h"
#include "GamePlay/LevelField/Matching/Constants/ShapeType.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/InfectingLines/GShapeItemsInfectingLinesData.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/InfectingLines/ShapeItemsInfectingLinesDataBuilder.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ItemsDisplacement/ItemDisplacementForceCalculator.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ItemsDisplacement/ShapesItemsDisplacementDataBuilder.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/NeighborhoodInfecting/ShapeNeighborhoodInfectingItemsDataBuilder.h"
#include "unit/GamePlay/LevelField/Matching/ShapeTablesTestSupport.h"
#include "unit/GamePlay/LevelTestSupport.h"

using LevelTestSupport::FatalText;
using ShapeTablesTestSupport::MakeShape;
using ShapeTablesTestSupport::Offset;
using ShapeTablesTestSupport::Offsets;

namespace {

// The two coordinates differ, so code that swaps x and y gives different offsets and fails.
constexpr int AX = 3;
constexpr int AY = 4;

// "(dx,dy): cells; ..." in table order, offsets from the anchor.
std::string NeighbourTable(int type, const Offsets& cells)
{
    ShapeData shape(64);
    MakeShape(shape, type, AX, AY, cells);
    ShapeNeighborhoodInfectingItemsDataBuilder builder;
    ShapeItemsNeighborhoodInfectingData table;
    builder.GetShapeItemsNeighborhoodInfectingData(shape, table);
    // One record and one cell are reused for all entries. Each read has to replace the record's
    // contents, otherwise the cells of earlier items would show up again in the text.
    ShapeItemNeighborhoodInfectingData record;
    IntPoint cell;
    std::string text;
    for (int i = 0; i < table.CountInfectingItems(); ++i) {
        table.GetInfectingItemData(i, record);
        text += (i ? "; " : "") + Offset(static_cast<int>(record.InfectingItemPosX()), static_cast<int>(record.InfectingItemPosY()), AX, AY) + ":";
        for (int c = 0; c < record.CountInfectedCells(); ++c) {
            record.GetInfectedCellPos(c, cell);
            text += " " + Offset(cell.x, cell.y, AX, AY);
        }
    }
    return text;
}

// An unknown value becomes "?" and so shows up as a text mismatch instead of stopping the test.
std::string DirectionName(int d)
{
    switch (d) {
    case Direction::UP: return "UP";
    case Direction::DOWN: return "DOWN";
    case Direction::LEFT: return "LEFT";
    case Direction::RIGHT: return "RIGHT";
    default: return "?";
    }
}

// Works like NeighbourTable but lists directions after each cell, for example "(1,0): UP; (2,0):
// UP". A table with no entries gives an empty text, which is what straight lines are expected to
// produce.
std::string LineTable(int type, const Offsets& cells)
{
    ShapeData shape(64);
    MakeShape(shape, type, AX, AY, cells);
    ShapeItemsInfectingLinesDataBuilder builder;
    ShapeItemsInfectingLinesData table;
    builder.GetItemsInfectingLinesData(shape, table);
    ShapeItemInfectingLinesData record;
    std::string text;
    for (int i = 0; i < table.CountInfectingItems(); ++i) {
        table.GetInfectingItemData(i, record);
        text += (i ? "; " : "") + Offset(static_cast<int>(record.InfectingItemPosX()), static_cast<int>(record.InfectingItemPosY()), AX, AY) + ":";
        for (int d = 0; d < record.CountInfectingLines(); ++d) text += " " + DirectionName(record.GetInfectingLineDirection(d));
    }
    return text;
}

// Offsets are relative to the anchor, which is listed first; negative y is up. The order within
// each list is the one in which the recognitor stores cells: an L has its horizontal arm first, a
// T its stem, and a cross goes up, down, left, right.
const Offsets THREE_V = {{0, 0}, {0, 1}, {0, 2}};
const Offsets THREE_H = {{0, 0}, {1, 0}, {2, 0}};
const Offsets G_RIGHT_UP = {{0, 0}, {1, 0}, {2, 0}, {0, -1}, {0, -2}};
const Offsets G_LEFT_DOWN = {{0, 0}, {-1, 0}, {-2, 0}, {0, 1}, {0, 2}};
const Offsets T_DOWN = {{0, 0}, {0, 1}, {0, 2}, {-1, 0}, {1, 0}};
const Offsets T_LEFT = {{0, 0}, {-1, 0}, {-2, 0}, {0, -1}, {0, 1}};
const Offsets CROSS = {{0, 0}, {0, -1}, {0, 1}, {-1, 0}, {1, 0}};

}  // namespace

TEST(NeighbourHitTable, WorkedExamplesInTableOrder)
{
    struct Case {
        int type;
        Offsets cells;
        std::string table;
    };
    // Each entry lists the two sides across the arm first and the cell beyond the tip last.
    // Straight lines keep their cell order, while angular shapes put the anchor after the arms. In
    // the T pointing down, the anchor keeps only (0,-1), since its other three neighbours belong
    // to the shape. The cross has no anchor entry because all four of its neighbours do. One
    // outside cell may appear under two items, as (-1,1) does under (0,1) and (-1,0) of that T.
    const std::vector<Case> cases = {
        {ShapeType::THREE_V_LINE, THREE_V, "(0,0): (-1,0) (1,0) (0,-1); (0,1): (-1,1) (1,1); (0,2): (-1,2) (1,2) (0,3)"},
        {ShapeType::THREE_H_LINE, THREE_H, "(0,0): (0,-1) (0,1) (-1,0); (1,0): (1,-1) (1,1); (2,0): (2,-1) (2,1) (3,0)"},
        {ShapeType::G_RIGHT_UP, G_RIGHT_UP,
         "(1,0): (1,-1) (1,1); (2,0): (2,-1) (2,1) (3,0); (0,-1): (-1,-1) (1,-1); (0,-2): (-1,-2) (1,-2) (0,-3); (0,0): (-1,0) (0,1)"},
        {ShapeType::T_DOWN, T_DOWN,
         "(0,1): (-1,1) (1,1); (0,2): (-1,2) (1,2) (0,3); (-1,0): (-1,-1) (-1,1) (-2,0); (1,0): (1,-1) (1,1) (2,0); (0,0): (0,-1)"},
        {ShapeType::T_LEFT, T_LEFT,
         "(-1,0): (-1,-1) (-1,1); (-2,0): (-2,-1) (-2,1) (-3,0); (0,-1): (-1,-1) (1,-1) (0,-2); (0,1): (-1,1) (1,1) (0,2); (0,0): (1,0)"},
        {ShapeType::CROSS, CROSS,
         "(0,-1): (-1,-1) (1,-1) (0,-2); (0,1): (-1,1) (1,1) (0,2); (-1,0): (-1,-1) (-1,1) (-2,0); (1,0): (1,-1) (1,1) (2,0)"},
        // Arms of 3 and 2: only the ends reach outwards; the anchor lists the sides away from the arms.
        {ShapeType::G_LEFT_UP, {{0, 0}, {-1, 0}, {-2, 0}, {-3, 0}, {0, -1}, {0, -2}},
         "(-1,0): (-1,-1) (-1,1); (-2,0): (-2,-1) (-2,1); (-3,0): (-3,-1) (-3,1) (-4,0); (0,-1): (-1,-1) (1,-1); (0,-2): (-1,-2) (1,-2) (0,-3); "
         "(0,0): (1,0) (0,1)"},
        {ShapeType::T_UP, {{0, 0}, {0, -1}, {0, -2}, {-1, 0}, {1, 0}},
         "(0,-1): (-1,-1) (1,-1); (0,-2): (-1,-2) (1,-2) (0,-3); (-1,0): (-1,-1) (-1,1) (-2,0); (1,0): (1,-1) (1,1) (2,0); (0,0): (0,1)"},
    };
    for (const auto& c : cases) EXPECT_EQ(NeighbourTable(c.type, c.cells), c.table) << "type " << c.type;
}

// Whatever the kind, the listed cells are exactly the shape's outside edge neighbours, each
// under every shape cell it touches, with the counts the rules promise.
TEST(NeighbourHitTable, ListsEveryEdgeNeighbourUnderEachCellItTouches)
{
    struct Case {
        int type;
        Offsets cells;
        int entries;
    };
    // In a straight line each cell has two sides and each end one more: 5 * 2 + 2 = 12. In the
    // angular kinds an arm cell gives 2, and the last 4 is one per tip plus the free sides of the
    // anchor: 2 tips + 2 sides for an L, 3 + 1 for a T, 4 + 0 for a cross. The L here gives 6 + 4
    // + 4 = 14.
    const std::vector<Case> cases = {
        {ShapeType::FIVE_H_LINE, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, 12},
        {ShapeType::G_RIGHT_DOWN, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {0, 2}}, 2 * 3 + 2 * 2 + 4},
        {ShapeType::T_RIGHT, {{0, 0}, {1, 0}, {2, 0}, {0, -1}, {0, -2}, {0, 1}}, 2 * 2 + 2 * 2 + 2 * 1 + 4},
        {ShapeType::CROSS, {{0, 0}, {0, -1}, {0, -2}, {0, 1}, {-1, 0}, {1, 0}, {2, 0}, {3, 0}}, 2 * 7 + 4},
    };
    for (const auto& c : cases) {
        ShapeData shape(64);
        MakeShape(shape, c.type, AX, AY, c.cells);
        ShapeNeighborhoodInfectingItemsDataBuilder builder;
        ShapeItemsNeighborhoodInfectingData table;
        builder.GetShapeItemsNeighborhoodInfectingData(shape, table);
        std::set<std::pair<int, int>> inShape;
        for (auto [dx, dy] : c.cells) inShape.insert({AX + dx, AY + dy});
        // A multiset, because a cell in an inner corner touches two shape cells and must be listed
        // twice; a set would hide a missing or extra listing.
        std::multiset<std::pair<int, int>> expected;
        for (auto [x, y] : inShape) {
            // Only edge neighbours count, so a cell that touches the shape just diagonally is not
            // expected.
            for (auto [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
                if (!inShape.count({nx, ny})) expected.insert({nx, ny});
            }
        }
        std::multiset<std::pair<int, int>> listed;
        ShapeItemNeighborhoodInfectingData record;
        IntPoint cell;
        for (int i = 0; i < table.CountInfectingItems(); ++i) {
            table.GetInfectingItemData(i, record);
            for (int k = 0; k < record.CountInfectedCells(); ++k) {
                record.GetInfectedCellPos(k, cell);
                listed.insert({cell.x, cell.y});
            }
        }
        // This ignores order and does not tell under which item a cell was listed; the worked
        // examples above cover both.
        EXPECT_EQ(listed, expected) << "type " << c.type;
        EXPECT_EQ(static_cast<int>(listed.size()), c.entries) << "type " << c.type;
    }
}

TEST(NeighbourHitTable, RefillLeavesNothingOfThePreviousShapeAndFaultsAreFatal)
{
    ShapeNeighborhoodInfectingItemsDataBuilder builder;
    ShapeItemsNeighborhoodInfectingData table;
    ShapeData shape(64);
    MakeShape(shape, ShapeType::CROSS, AX, AY, CROSS);
    builder.GetShapeItemsNeighborhoodInfectingData(shape, table);
    // The anchor moves to the board corner, so the row's left neighbour is x = -1 and its upper
    // neighbours have y = -1.
    MakeShape(shape, ShapeType::THREE_H_LINE, 0, 0, THREE_H);
    builder.GetShapeItemsNeighborhoodInfectingData(shape, table);
    // The cross before had four entries and the line has three, so a table that was not emptied
    // would show here.
    ASSERT_EQ(table.CountInfectingItems(), 3);
    ShapeItemNeighborhoodInfectingData record;
    table.GetInfectingItemData(0, record);
    IntPoint cell;
    // The first entry lists (0,-1), (0,1), (-1,0), so index 2 is the cell beyond the left end. The
    // builder does no clipping, and whoever reads the table has to expect positions off the board.
    record.GetInfectedCellPos(2, cell);
    EXPECT_EQ(cell.x, -1) << "a cell off the board stays in the table";

    MakeShape(shape, ShapeType::CROSS, AX, AY, CROSS);
    // Calling one rule directly skips the builder's choice by kind, which shows that the rule
    // checks the kind itself.
    GShapeItemsNeighborhoodInfectingData gRule;
    EXPECT_EQ(FatalText([&] { gRule.GetItemsNeighborhoodInfectingData(shape, table); }),
              "GShapeItemsNeighborhoodInfectingData::GetInfectingItemsData - wrong shape: 16");
    // The kind without a direction, number 17, has no rule: the builder accepts oriented kinds
    // only.
    shape.ShapeType(ShapeType::THREE_LINE);
    EXPECT_EQ(FatalText([&] { builder.GetShapeItemsNeighborhoodInfectingData(shape, table); }),
              "ShapeNeighborhoodInfectingItemsDataBuilder::GetShapeItemsNeighborhoodInfectingData - wrong shape type: 17");
    // The table still holds the three items of the line at (0,0), (1,0) and (2,0), so 3 is the
    // first index out of range. The next checks need the item (0,0) and its cell (0,-1) too, so
    // the refused calls above must have left the contents alone.
    EXPECT_EQ(FatalText([&] { table.GetInfectingItemData(3, record); }), "ShapeItemsNeighborhoodInfectingData::idx - wrong index: 3");
    EXPECT_EQ(FatalText([&] { table.AddInfectingItem(0, 0); }), "ShapeItemsNeighborhoodInfectingData::AddInfectingItem - added twice: (0, 0)");
    // An item has to be added before cells can be listed under it; a cell for an unknown item does
    // not create one.
    EXPECT_EQ(FatalText([&] { table.AddInfectedCellDataForInfectingItem(7, 7, 1, 1); }),
              "ShapeItemsNeighborhoodInfectingData::AddInfectedCellDataForInfectingItem - infecting item not exist: (7, 7)");
    EXPECT_EQ(FatalText([&] { table.AddInfectedCellDataForInfectingItem(0, 0, 0, -1); }),
              "ShapeItemNeighborhoodInfectingData::AddInfectedCellData - added twice: (0, -1)");
    // The item (0,0) already has three cells, and this fourth one is accepted although it is
    // nowhere near the item. Four is the limit, so the next cell is refused even though it is new.
    table.AddInfectedCellDataForInfectingItem(0, 0, 9, 9);
    EXPECT_EQ(FatalText([&] { table.AddInfectedCellDataForInfectingItem(0, 0, 8, 8); }),
              "ShapeItemNeighborhoodInfectingData::AddInfectedCellData - too much infected cells");
    table.Reset();
    // Different x values keep the check for doubles out of the way. The extra item below has a new
    // position as well, so only the size limit can refuse it.
    for (int i = 0; i < ShapeItemsNeighborhoodInfectingData::MAX_INFECTING_ITEMS_IN_SHAPE; ++i) table.AddInfectingItem(i, 0);
    EXPECT_EQ(FatalText([&] { table.AddInfectingItem(0, 1); }), "ShapeItemsNeighborhoodInfectingData::AddInfectingItem - too much elements");
}

TEST(LineTable, WorkedExamplesAndEveryArmCellShoots)
{
    struct Case {
        int type;
        Offsets cells;
        std::string table;
    };
    // Arm cells shoot across their own arm and the anchor never shoots. In an L both arms shoot
    // into the angle between them: with arms right and up, the right arm shoots UP and the upper
    // one RIGHT. The stem of a T shoots both ways and its bar only towards the stem's side. A
    // cross shoots both ways from every arm cell, and straight lines have no entries.
    const std::vector<Case> cases = {
        {ShapeType::G_RIGHT_UP, G_RIGHT_UP, "(1,0): UP; (2,0): UP; (0,-1): RIGHT; (0,-2): RIGHT"},
        {ShapeType::G_LEFT_DOWN, G_LEFT_DOWN, "(-1,0): DOWN; (-2,0): DOWN; (0,1): LEFT; (0,2): LEFT"},
        {ShapeType::T_DOWN, T_DOWN, "(0,1): LEFT RIGHT; (0,2): LEFT RIGHT; (-1,0): DOWN; (1,0): DOWN"},
        {ShapeType::T_LEFT, T_LEFT, "(-1,0): UP DOWN; (-2,0): UP DOWN; (0,-1): LEFT; (0,1): LEFT"},
        {ShapeType::CROSS, CROSS, "(0,-1): LEFT RIGHT; (0,1): LEFT RIGHT; (-1,0): UP DOWN; (1,0): UP DOWN"},
        // A bar of 1 and 3 cells and a stem of 2.
        {ShapeType::T_UP, {{0, 0}, {0, -1}, {0, -2}, {-1, 0}, {1, 0}, {2, 0}, {3, 0}},
         "(0,-1): LEFT RIGHT; (0,-2): LEFT RIGHT; (-1,0): UP; (1,0): UP; (2,0): UP; (3,0): UP"},
        {ShapeType::G_RIGHT_DOWN, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {0, 2}, {0, 3}},
         "(1,0): DOWN; (2,0): DOWN; (3,0): DOWN; (0,1): RIGHT; (0,2): RIGHT; (0,3): RIGHT"},
        {ShapeType::THREE_V_LINE, THREE_V, ""},
        {ShapeType::FOUR_H_LINE, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, ""},
        {ShapeType::FIVE_V_LINE, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(LineTable(c.type, c.cells), c.table) << "type " << c.type;
}

TEST(LineTable, RefillAndFaults)
{
    ShapeItemsInfectingLinesDataBuilder builder;
    ShapeItemsInfectingLinesData table;
    ShapeData shape(64);
    MakeShape(shape, ShapeType::CROSS, AX, AY, CROSS);
    builder.GetItemsInfectingLinesData(shape, table);
    MakeShape(shape, ShapeType::THREE_H_LINE, AX, AY, THREE_H);
    builder.GetItemsInfectingLinesData(shape, table);
    // The line adds nothing itself, so a count of zero shows that the builder empties the table
    // even for a kind without line hits.
    EXPECT_EQ(table.CountInfectingItems(), 0);

    GShapeItemsInfectingLinesData gRule;
    // (1,-1) shares neither row nor column with the anchor. It therefore belongs to no arm, and
    // the rule cannot give it a direction.
    MakeShape(shape, ShapeType::G_RIGHT_UP, AX, AY, {{0, 0}, {1, 0}, {1, -1}});
    EXPECT_EQ(FatalText([&] { gRule.GetItemsInfectingLinesData(shape, table); }),
              "GShapeItemsInfectingLinesData::GetItemsInfectingLinesData - Invalid shape item");
    MakeShape(shape, ShapeType::T_UP, AX, AY, T_DOWN);
    // The kind is 14, a T, and the rule for L shapes names that number in its refusal.
    EXPECT_EQ(FatalText([&] { gRule.GetItemsInfectingLinesData(shape, table); }), "GShapeItemsInfectingLinesData::GetItemsInfectingLinesData - wrong shape: 14");
    // Zero is the kind of a shape record that has been reset, so an unfilled record is refused by
    // the builder.
    shape.ShapeType(0);
    EXPECT_EQ(FatalText([&] { builder.GetItemsInfectingLinesData(shape, table); }),
              "ShapeItemsInfectingLinesDataBuilder::GetItemsInfectingLinesData - wrong shape type: 0");
    ShapeItemInfectingLinesData record;
    // After the reset there is no entry left, so even index 0 is out of range.
    table.Reset();
    EXPECT_EQ(FatalText([&] { table.GetInfectingItemData(0, record); }), "ShapeItemsInfectingLinesData::GetInfectingItemData - wrong index: 0");
    // The record now holds one direction. Adding the same one again is refused, with its number in
    // the message, and index 1 is already past the end.
    record.AddInfectingLineData(Direction::UP);
    EXPECT_EQ(FatalText([&] { record.AddInfectingLineData(Direction::UP); }), "ShapeItemInfectingLinesData::AddInfectingLineData - added twice: 1");
    EXPECT_EQ(FatalText([&] { record.GetInfectingLineDirection(1); }), "ShapeItemInfectingLinesData::GetInfectingLineDirection - wrong index: 1");
    // As in the neighbour table, the item must be there before a line is added to it.
    EXPECT_EQ(FatalText([&] { table.AddInfectingLineForInfectingItem(1, 2, Direction::UP); }),
              "ShapeItemsInfectingLinesData::AddInfectingLineForInfectingItem - infecting item not exist: (1, 2)");
}

TEST(PushForce, FallsOffLinearlyToNothingAtFiveCells)
{
    struct Case {
        int dx, dy;
        double fx, fy;
    };
    // The force points away from the centre and its size is 3 * (5 - d), where d is the straight
    // distance. For (2,1), d = 2.236 and the size is 8.29, which splits into 7.42 and 3.71. For
    // (3,4), d is exactly 5 and nothing is left. The centre itself has no direction and gets zero.
    const std::vector<Case> cases = {
        {1, 1, 7.61, 7.61}, {2, 1, 7.42, 3.71}, {3, 1, 5.23, 1.74}, {4, 1, 2.55, 0.64}, {1, 2, 3.71, 7.42},
        {2, 2, 4.61, 4.61}, {3, 2, 3.48, 2.32}, {4, 2, 1.42, 0.71}, {1, 3, 1.74, 5.23}, {2, 3, 2.32, 3.48},
        {3, 3, 1.61, 1.61}, {1, 4, 0.64, 2.55}, {2, 4, 0.71, 1.42}, {1, 0, 12, 0},     {0, 2, 0, 9},
        {-3, 0, -6, 0},     {0, -4, 0, -3},     {-2, -1, -7.42, -3.71},                {3, 4, 0, 0},
        {4, 3, 0, 0},       {0, 5, 0, 0},       {0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        DisplacementForce force;
        ItemDisplacementForceCalculator::CalculateForce(5, 5, 5 + c.dx, 5 + c.dy, force);
        // The expected values are rounded to two decimals, so the tolerance is half of the last
        // digit.
        EXPECT_NEAR(force.x, c.fx, 0.005) << c.dx << "," << c.dy;
        EXPECT_NEAR(force.y, c.fy, 0.005) << c.dx << "," << c.dy;
    }
}

namespace {

// A plain copy of one table entry: the position of the pushed piece and the force on it.
struct Push {
    int x, y;
    double fx, fy;
};

// Returns the pushes in table order. The board size matters because only cells on the board get an
// entry, so the expected counts below hold for the default 8 by 8.
std::vector<Push> Pushes(int type, int ax, int ay, const Offsets& cells, int width = 8, int height = 8)
{
    ShapeData shape(64);
    MakeShape(shape, type, ax, ay, cells);
    ShapesItemsDisplacementDataBuilder builder(width, height);
    ItemsDisplacementData table;
    builder.GetItemsDisplacementData(shape, table);
    std::vector<Push> pushes;
    ItemDisplacementData record;
    for (int i = 0; i < table.CountItems(); ++i) {
        table.GetItemDisplacementData(i, record);
        pushes.push_back({record.ItemPosX(), record.ItemPosY(), record.ForceX(), record.ForceY()});
    }
    return pushes;
}

}  // namespace

TEST(PushTable, AngularShapesPushTheirRegionsOnly)
{
    struct Case {
        int type, ax, ay;
        int count;
        // A plain function pointer, so the region tests below must be lambdas that capture
        // nothing; they work on offsets from the anchor.
        bool (*inRegion)(int dx, int dy);
    };
    // A full quadrant has 13 cells with both offsets nonzero and a distance below 5: 4 + 4 + 3 + 2
    // for dx = 1 to 4. Where the board leaves room for only 3 cells on one axis, 11 remain, and
    // with 3 on both axes 9. The cross at (3,3) therefore gets 13 + 11 + 11 + 9 = 44, and the T at
    // (3,0) gets 13 on its right and 11 on its left.
    const std::vector<Case> cases = {
        {ShapeType::CROSS, 3, 3, 44, [](int dx, int dy) { return dx != 0 && dy != 0; }},
        {ShapeType::CROSS, 4, 4, 44, [](int dx, int dy) { return dx != 0 && dy != 0; }},
        {ShapeType::G_RIGHT_DOWN, 0, 0, 13, [](int dx, int dy) { return dx > 0 && dy > 0; }},
        {ShapeType::G_LEFT_UP, 7, 7, 13, [](int dx, int dy) { return dx < 0 && dy < 0; }},
        {ShapeType::T_DOWN, 3, 0, 13 + 11, [](int dx, int dy) { return dx != 0 && dy > 0; }},
        {ShapeType::T_RIGHT, 0, 4, 13 + 11, [](int dx, int dy) { return dx > 0 && dy != 0; }},
    };
    for (const auto& c : cases) {
        // Only the anchor is passed as a cell: the expected pushes of these kinds follow from kind
        // and anchor alone, not from the length of the arms.
        const auto pushes = Pushes(c.type, c.ax, c.ay, {{0, 0}});
        EXPECT_EQ(static_cast<int>(pushes.size()), c.count) << "type " << c.type;
        // Starting at -1 lets cell (0,0) pass. The index y * 8 + x must then grow strictly, which
        // proves the row order and also that no cell is listed twice.
        int previous = -1;
        for (const auto& p : pushes) {
            const int dx = p.x - c.ax, dy = p.y - c.ay;
            EXPECT_TRUE(c.inRegion(dx, dy)) << dx << "," << dy;
            // The limit is strict, since at distance 5 the force is zero and such a cell gets no
            // entry.
            EXPECT_LT(dx * dx + dy * dy, 25);
            EXPECT_GT(p.y * 8 + p.x, previous) << "row by row";
            previous = p.y * 8 + p.x;
            DisplacementForce force;
            ItemDisplacementForceCalculator::CalculateForce(c.ax, c.ay, p.x, p.y, force);
            EXPECT_DOUBLE_EQ(p.fx, force.x);
            EXPECT_DOUBLE_EQ(p.fy, force.y);
        }
    }
    // Lines of three and four push nothing, whichever way they run.
    EXPECT_TRUE(Pushes(ShapeType::THREE_H_LINE, 0, 0, {{0, 0}, {1, 0}, {2, 0}}).empty());
    EXPECT_TRUE(Pushes(ShapeType::FOUR_V_LINE, 0, 0, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}).empty());
}

TEST(PushTable, FiveLinePushesEachRowAtHalfForceRightThenLeft)
{
    const auto pushes = Pushes(ShapeType::FIVE_V_LINE, 4, 1, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});
    // The line stands in column 4 of rows 1 to 5. Each row has 3 cells to its right and 4 to its
    // left, so there are 5 * 7 = 35 pushes.
    ASSERT_EQ(pushes.size(), 35u);
    // Half of the normal force at distances 1 to 4: 12, 9, 6 and 3 become 6, 4.5, 3 and 1.5,
    // negative on the left. Each side runs from the line outwards.
    const std::vector<std::pair<int, double>> perRow = {{5, 6}, {6, 4.5}, {7, 3}, {3, -6}, {2, -4.5}, {1, -3}, {0, -1.5}};
    for (size_t i = 0; i < pushes.size(); ++i) {
        const auto& p = pushes[i];
        EXPECT_EQ(p.y, 1 + static_cast<int>(i / 7));
        EXPECT_EQ(p.x, perRow[i % 7].first);
        EXPECT_NEAR(p.fx, perRow[i % 7].second, 1e-9);
        // The push is square to the line, with no part along it, unlike the slanting pushes of the
        // angular kinds.
        EXPECT_EQ(p.fy, 0);
    }
    // A line along the top edge has nothing above it, so only the 2 rows below count: 5 columns *
    // 2 = 10.
    const auto across = Pushes(ShapeType::FIVE_H_LINE, 0, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, 5, 3);
    ASSERT_EQ(across.size(), 10u);
    EXPECT_EQ(across[0].y, 1);
    EXPECT_NEAR(across[0].fy, 6, 1e-9);
    // The second entry already has the force for distance 2, so a horizontal line is listed column
    // by column and not row by row.
    EXPECT_NEAR(across[1].fy, 4.5, 1e-9);
}

TEST(PushTable, Faults)
{
    ShapesItemsDisplacementDataBuilder builder(8, 8);
    ItemsDisplacementData table;
    ShapeData shape(64);
    MakeShape(shape, ShapeType::G_RIGHT_UP, 0, 0, {{0, 0}});
    CrossShapeItemsDisplacementData crossRule(8, 8);
    EXPECT_EQ(FatalText([&] { crossRule.GetItemsDisplacementData(shape, table); }),
              "CrossShapeItemsNeighborhoodInfectingData::GetItemsDisplacementData - wrong shape: 9");
    shape.ShapeType(ShapeType::CROSS_SHAPED);
    EXPECT_EQ(FatalText([&] { builder.GetItemsDisplacementData(shape, table); }),
              "ShapesItemsDisplacementDataBuilder::GetItemsDisplacementData - wrong shape type: 22");
    ItemDisplacementData record;
    // Both refused calls above must have added nothing, because index 0 is still out of range.
    EXPECT_EQ(FatalText([&] { table.GetItemDisplacementData(0, record); }), "ItemsDisplacementData::GetItemDisplacementData - wrong index: 0");
    // The same cell is added again and again without complaint: unlike the neighbour table, this
    // one has no check for doubles, only a limit on the number of entries.
    for (int i = 0; i < ItemsDisplacementData::MAX_DISPLACEMENTS_COUNT; ++i) table.AddItemDisplacementData(0, 0, 1, 1);
    EXPECT_EQ(FatalText([&] { table.AddItemDisplacementData(0, 0, 1, 1); }), "ItemsDisplacementData::AddItemDisplacementData - too much elements");
}
