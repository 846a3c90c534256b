/*
 * Checks how pieces on a board are turned into shapes: which kinds are found, in what order their
 * cells are listed, which shape wins when several overlap, and how many ready lines are counted.
 * Most cases draw the board as rows of letters, run the recognitor over it and compare texts, so
 * kind, cell order and shape order are tested together. The rest drive the group search, the
 * exclusion of a shape's cells, the kind tests and the record pool directly. In a drawn board x is
 * the column and y the row, both from 0, with y growing downwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GamePlay/LevelField/Matching/Constants/ShapeType.h"
#include "GamePlay/LevelField/Matching/ItemsExclusion.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeData.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeDataPool.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeMatrixItem.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeRecognitor.h"
#include "unit/GamePlay/LevelTestSupport.h"

using LevelTestSupport::Checker;
using LevelTestSupport::FatalText;
using LevelTestSupport::Field;

namespace {

// Writes the kind's number, a colon and the cells in stored order, for example
// 16:(1,1)(1,0)(1,2)(0,1)(2,1) for a small cross. Nothing is sorted, so the right cells in another
// order still fail a comparison.
std::string Describe(ShapeData& shape)
{
    std::string text = std::to_string(shape.ShapeType()) + ":";
    auto& cells = shape.GetIntCoordsVectorInstance();
    for (int i = 0; i < cells.Size(); ++i) text += "(" + std::to_string(cells.GetElementRef(i).x) + "," + std::to_string(cells.GetElementRef(i).y) + ")";
    return text;
}

// Every shape of the board in recognition order, with the pieces left in no shape.
std::vector<std::string> AllShapes(const std::vector<std::string>& rows)
{
    // The field stays in a local because both its model and its recognitor are used below; the
    // returned texts hold no reference to it or to the pool.
    Field field(Checker(rows));
    ShapeDataPool pool(field.model->ItemsCount());
    std::vector<std::shared_ptr<ShapeData>> shapes;
    field.recognitor->GetAllShapesInLevel(shapes, pool);
    std::vector<std::string> described;
    for (auto& shape : shapes) described.push_back(Describe(*shape));
    return described;
}

// Builds the expected text in exactly the format of Describe, so a change to either format has to
// be made in both.
std::string Shape(int type, std::vector<std::pair<int, int>> cells)
{
    std::string text = std::to_string(type) + ":";
    for (auto [x, y] : cells) text += "(" + std::to_string(x) + "," + std::to_string(y) + ")";
    return text;
}

class Recognition : public ::testing::Test {
protected:
    // Runs before each Recognition test, so the items table is loaded before a board is built. The
    // plain TEST cases further down build no board and do without it.
    void SetUp() override { LevelTestSupport::LoadShippedItemsTable(); }
};

}  // namespace

TEST_F(Recognition, EachOrientedKindWithItsCellOrder)
{
    struct Case {
        std::vector<std::string> board;
        std::string shape;
    };
    // Straight lines are listed from the top or left end. Angular shapes start with the anchor,
    // the cell where the arms meet, and then follow each arm outwards: an L lists its horizontal
    // arm before the vertical one, a T its stem before the two halves of the bar, and a cross goes
    // up, down, left, right.
    const std::vector<Case> cases = {
        {{"R..", "R..", "R.."}, Shape(ShapeType::THREE_V_LINE, {{0, 0}, {0, 1}, {0, 2}})},
        {{"...", "RRR", "..."}, Shape(ShapeType::THREE_H_LINE, {{0, 1}, {1, 1}, {2, 1}})},
        {{".R..", ".R..", ".R..", ".R.."}, Shape(ShapeType::FOUR_V_LINE, {{1, 0}, {1, 1}, {1, 2}, {1, 3}})},
        {{"....", "RRRR"}, Shape(ShapeType::FOUR_H_LINE, {{0, 1}, {1, 1}, {2, 1}, {3, 1}})},
        {{"R", "R", "R", "R", "R"}, Shape(ShapeType::FIVE_V_LINE, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}})},
        {{"RRRRR"}, Shape(ShapeType::FIVE_H_LINE, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}})},
        {{"..R", "..R", "RRR"}, Shape(ShapeType::G_LEFT_UP, {{2, 2}, {1, 2}, {0, 2}, {2, 1}, {2, 0}})},
        {{"R..", "R..", "RRR"}, Shape(ShapeType::G_RIGHT_UP, {{0, 2}, {1, 2}, {2, 2}, {0, 1}, {0, 0}})},
        {{"RRR", "..R", "..R"}, Shape(ShapeType::G_LEFT_DOWN, {{2, 0}, {1, 0}, {0, 0}, {2, 1}, {2, 2}})},
        {{"RRR", "R..", "R.."}, Shape(ShapeType::G_RIGHT_DOWN, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}})},
        {{"RRR", ".R.", ".R."}, Shape(ShapeType::T_DOWN, {{1, 0}, {1, 1}, {1, 2}, {0, 0}, {2, 0}})},
        {{"R..", "RRR", "R.."}, Shape(ShapeType::T_RIGHT, {{0, 1}, {1, 1}, {2, 1}, {0, 0}, {0, 2}})},
        {{".R.", ".R.", "RRR"}, Shape(ShapeType::T_UP, {{1, 2}, {1, 1}, {1, 0}, {0, 2}, {2, 2}})},
        {{"..R", "RRR", "..R"}, Shape(ShapeType::T_LEFT, {{2, 1}, {1, 1}, {0, 1}, {2, 0}, {2, 2}})},
        {{".R.", "RRR", ".R."}, Shape(ShapeType::CROSS, {{1, 1}, {1, 0}, {1, 2}, {0, 1}, {2, 1}})},
    };
    for (const Case& c : cases) {
        // Comparing with a list of one also proves that no second shape was reported for the same
        // pieces.
        EXPECT_EQ(AllShapes(c.board), std::vector<std::string>{c.shape}) << c.board[0];
    }
}

TEST_F(Recognition, LongRunsAreCutIntoFivesAndThrees)
{
    // Five cells are cut first; the one cell left over here, and the two in the next case, are too
    // short for a line.
    EXPECT_EQ(AllShapes({"RRRRRR"}), (std::vector<std::string>{Shape(ShapeType::FIVE_H_LINE, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}})}));
    EXPECT_EQ(AllShapes({"RRRRRRR"}), (std::vector<std::string>{Shape(ShapeType::FIVE_H_LINE, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}})}));
    // Eight is the shortest run that gives two shapes: 5 are cut and the remaining 3 form a line
    // starting at x = 5.
    EXPECT_EQ(AllShapes({"RRRRRRRR"}), (std::vector<std::string>{Shape(ShapeType::FIVE_H_LINE, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}),
                                                                 Shape(ShapeType::THREE_H_LINE, {{5, 0}, {6, 0}, {7, 0}})}));
    EXPECT_EQ(AllShapes({"R", "R", "R", "R", "R", "R", "R", "R"}),
              (std::vector<std::string>{Shape(ShapeType::FIVE_V_LINE, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}),
                                        Shape(ShapeType::THREE_V_LINE, {{0, 5}, {0, 6}, {0, 7}})}));
}

TEST_F(Recognition, PriorityBeatsSize)
{
    // A line of five with two more below its middle is one T of 7, anchored at the middle.
    EXPECT_EQ(AllShapes({"RRRRR", "..R..", "..R.."}),
              (std::vector<std::string>{Shape(ShapeType::T_DOWN, {{2, 0}, {2, 1}, {2, 2}, {1, 0}, {0, 0}, {3, 0}, {4, 0}})}));
    // The same bar of five with one cell above and one below is a cross, because a cross needs
    // just one cell in each direction. Its left arm is listed outwards from the anchor, x = 1
    // before x = 0, and then the right arm.
    EXPECT_EQ(AllShapes({"..R..", "RRRRR", "..R.."}),
              (std::vector<std::string>{Shape(ShapeType::CROSS, {{2, 1}, {2, 0}, {2, 2}, {1, 1}, {0, 1}, {3, 1}, {4, 1}})}));
    // Left, right and up runs of 2 at one cell: the T wins over the two L orientations.
    EXPECT_EQ(AllShapes({"..R..", "..R..", "RRRRR"}),
              (std::vector<std::string>{Shape(ShapeType::T_UP, {{2, 2}, {2, 1}, {2, 0}, {1, 2}, {0, 2}, {3, 2}, {4, 2}})}));
    // An L whose arms are three long (corner included) is one L, not two lines.
    EXPECT_EQ(AllShapes({"RRRRR", "R....", "R....", "R...."}),
              (std::vector<std::string>{Shape(ShapeType::G_RIGHT_DOWN, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {0, 1}, {0, 2}, {0, 3}})}));
}

// A stem needs two cells beyond the bar. With one, neither a T nor an L fits, so the bar is taken
// as a line and the piece at (1,1) ends up in no shape.
TEST_F(Recognition, ShortStemLeavesTheBarAndAPieceOver)
{
    EXPECT_EQ(AllShapes({"RRR", ".R."}), (std::vector<std::string>{Shape(ShapeType::THREE_H_LINE, {{0, 0}, {1, 0}, {2, 0}})}));
}

// Two L shapes of one size: the corner that comes first row by row; what is left of the
// other is too short.
TEST_F(Recognition, TiesGoToTheEarlierAnchor)
{
    // Both bottom corners carry an L of 5 cells. (0,2) comes before (2,2) in the row and takes the
    // whole bottom row, which leaves (2,0) and (2,1), one cell short of a line.
    EXPECT_EQ(AllShapes({"R.R", "R.R", "RRR"}), (std::vector<std::string>{Shape(ShapeType::G_RIGHT_UP, {{0, 2}, {1, 2}, {2, 2}, {0, 1}, {0, 0}})}));
    EXPECT_EQ(AllShapes({"RRR", "R.R", "R.R"}), (std::vector<std::string>{Shape(ShapeType::G_RIGHT_DOWN, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}})}));
    // Equal lines in one row: the leftmost anchor.
    EXPECT_EQ(AllShapes({"RRRR.", "....."}), (std::vector<std::string>{Shape(ShapeType::FOUR_H_LINE, {{0, 0}, {1, 0}, {2, 0}, {3, 0}})}));
}

// After the cut the rest of a group is searched again and may hold a second shape; groups
// come in the order of their first cell.
TEST_F(Recognition, CutAndRepeatAcrossOverlappingShapesAndGroups)
{
    // The cross beats the T of 8 at (1, 2); the column left under its arm is a line of its own.
    const auto shapes = AllShapes({"GGG..", "..R..", "RRRRR", ".RR..", ".R...", ".R..."});
    // The red group has 10 cells. The T at (1,2) would take 8 and the cross at (2,2) takes only 7,
    // yet the cross wins by kind; it uses up (1,2), so just the three cells below that remain for
    // the second search. The G line comes first because its group starts at (0,0).
    EXPECT_EQ(shapes, (std::vector<std::string>{Shape(ShapeType::THREE_H_LINE, {{0, 0}, {1, 0}, {2, 0}}),
                                                Shape(ShapeType::CROSS, {{2, 2}, {2, 1}, {2, 3}, {1, 2}, {0, 2}, {3, 2}, {4, 2}}),
                                                Shape(ShapeType::THREE_V_LINE, {{1, 3}, {1, 4}, {1, 5}})}));
}

TEST_F(Recognition, ShapesOfHoneycombsBeehivesAndMixedReds)
{
    // The rows touch but hold different pieces, so they are two groups and give two lines rather
    // than one block.
    EXPECT_EQ(AllShapes({"HHH", "EEE"}), (std::vector<std::string>{Shape(ShapeType::THREE_H_LINE, {{0, 0}, {1, 0}, {2, 0}}),
                                                                   Shape(ShapeType::THREE_H_LINE, {{0, 1}, {1, 1}, {2, 1}})}));
    // Three different letters in a row still make one line, since these pieces match one another.
    EXPECT_EQ(AllShapes({"r1R"}), (std::vector<std::string>{Shape(ShapeType::THREE_H_LINE, {{0, 0}, {1, 0}, {2, 0}})}));
    // Equal neighbours are not enough: neither of these pieces forms a shape, even three in a row.
    EXPECT_TRUE(AllShapes({"YYY", "###"}).empty());
}

TEST_F(Recognition, ReadyLinesCount)
{
    // The expected numbers equal the count of cells from which a line of three runs right or down.
    // They are not the number of shapes that would be cut: a run of five is one shape but counts
    // 3, from x = 0, 1 and 2.
    auto count = [](const std::vector<std::string>& rows) {
        Field field(Checker(rows));
        return field.recognitor->ShapesCountInLevel();
    };
    EXPECT_EQ(count({"RR.", "R..", "...", "..R"}), 0);
    EXPECT_EQ(count({"R.", "R.", "R.", "R."}), 2);
    EXPECT_EQ(count({"111"}), 1);
    EXPECT_EQ(count({"r1R"}), 1);
    // The corner (0,0) starts a line to the right and another downwards, yet it counts once.
    EXPECT_EQ(count({"RRR", "R..", "R.."}), 1);
    EXPECT_EQ(count({"RRRRR"}), 3);
    EXPECT_EQ(count({"HHH", "EEE", "YYY"}), 2);
    EXPECT_EQ(count({"...", "...", "..."}), 0);
}

TEST_F(Recognition, GroupsWithoutALineOfThree)
{
    // The board is here to obtain a recognitor; the groups handed to it are filled by hand below.
    Field field(Checker({"RR.", "R..", "..."}));
    IntCoordsVector group(field.model->ItemsCount());
    group.AddPos(0, 0);
    group.AddPos(1, 0);
    group.AddPos(0, 1);
    ShapeData out(field.model->ItemsCount());
    // The result starts with a kind and a cell of its own, so the checks below show that a failed
    // search clears it instead of leaving old contents for the caller.
    out.ShapeType(5);
    out.GetIntCoordsVectorInstance().AddPos(1, 1);
    EXPECT_FALSE(field.recognitor->GetBestShape(group, out));
    EXPECT_EQ(out.ShapeType(), 0);
    EXPECT_EQ(out.Size(), 0);
    EXPECT_FALSE(field.recognitor->AnyShapeExistInGroup(group));
    // The group is reused, now as a column of two: a straight run that is still one cell too
    // short.
    group.Clear();
    group.AddPos(0, 0);
    group.AddPos(0, 1);
    EXPECT_FALSE(field.recognitor->GetBestShape(group, out));
    // Only membership counts: three cells in a column form a line whatever they hold.
    group.AddPos(0, 2);
    EXPECT_TRUE(field.recognitor->AnyShapeExistInGroup(group));
    EXPECT_TRUE(field.recognitor->GetBestShape(group, out));
    EXPECT_EQ(Describe(out), Shape(ShapeType::THREE_V_LINE, {{0, 0}, {0, 1}, {0, 2}}));
}

TEST_F(Recognition, ExclusionKeepsTheGroupOrder)
{
    ShapeData shape(9);
    shape.GetIntCoordsVectorInstance().AddPos(1, 1);
    shape.GetIntCoordsVectorInstance().AddPos(2, 1);
    IntCoordsVector group(9);
    IntCoordsVector rest(9);
    // The two cells of the shape, (2,1) and (1,1), sit between others and in the opposite order to
    // the shape's own list, so removal has to go by position value and not by index.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{2, 2}, {2, 1}, {0, 0}, {1, 1}, {1, 2}}) group.AddPos(x, y);
    // A leftover entry that must be gone afterwards: the output is replaced, not appended to,
    // which is why 3 cells are expected and not 4.
    rest.AddPos(7, 7);
    ItemsExclusion::ExcludeShapeFromGroup(shape, group, rest);
    ASSERT_EQ(rest.Size(), 3);
    EXPECT_TRUE(rest.GetElementRef(0).IsEqualWith(IntPoint(2, 2)));
    EXPECT_TRUE(rest.GetElementRef(1).IsEqualWith(IntPoint(0, 0)));
    EXPECT_TRUE(rest.GetElementRef(2).IsEqualWith(IntPoint(1, 2)));
}

TEST(ShapeKinds, TestsOnOrientedTypes)
{
    // The plain numbers pin the numbering of the kinds, so shifting a constant breaks this test.
    // The range runs past both ends: -1 to 1 and 17 to 23 must belong to none of the six families.
    for (int type = -1; type <= 23; ++type) {
        EXPECT_EQ(ShapeType::IsThreeLine(type), type == 2 || type == 3) << type;
        EXPECT_EQ(ShapeType::IsFourLine(type), type == 4 || type == 5) << type;
        EXPECT_EQ(ShapeType::IsFiveLine(type), type == 6 || type == 7) << type;
        EXPECT_EQ(ShapeType::IsG(type), type >= 8 && type <= 11) << type;
        EXPECT_EQ(ShapeType::IsT(type), type >= 12 && type <= 15) << type;
        EXPECT_EQ(ShapeType::IsCross(type), type == 16) << type;
    }
    ShapeMatrixItem item;
    // FatalText gives back the message of the fatal error raised by the call, which lets the test
    // compare it and carry on.
    EXPECT_EQ(FatalText([&] { item.GetShapeSize(17); }), "GetShapeSize - Wrong shape type");
    EXPECT_EQ(FatalText([&] { item.IsOfShapeType(1); }), "IsOfShapeType - Wrong shape type");
    item.UpItems = 2;
    item.LeftItems = 3;
    item.RightItems = 1;
    // The anchor counts as one and only the arms of the asked kind are added: 1 + 3 left + 2 up =
    // 6. The run on the right is ignored.
    EXPECT_EQ(item.GetShapeSize(ShapeType::G_LEFT_UP), 6);
    // A T pointing up uses all three runs: 1 + 2 + 3 + 1 = 7. A cross is refused below because no
    // run downwards was set.
    EXPECT_EQ(item.GetShapeSize(ShapeType::T_UP), 7);
    EXPECT_FALSE(item.IsOfShapeType(ShapeType::CROSS));
}

TEST(ShapeRecords, PoolReusesResetRecords)
{
    ShapeDataPool pool(4);
    auto record = pool.GetInstanceFromPool();
    record->ShapeType(ShapeType::CROSS);
    record->GetIntCoordsVectorInstance().AddPos(1, 1);
    // The address is kept because the record itself is moved into the pool on the next line.
    ShapeData* raw = record.get();
    pool.ReleaseToPool(std::move(record));
    auto again = pool.GetInstanceFromPool();
    EXPECT_EQ(again.get(), raw);
    EXPECT_EQ(again->ShapeType(), 0);
    EXPECT_EQ(again->Size(), 0);
    // The reused record is still held by again, so the pool has to hand out a different one.
    EXPECT_NE(pool.GetInstanceFromPool().get(), raw);
}
