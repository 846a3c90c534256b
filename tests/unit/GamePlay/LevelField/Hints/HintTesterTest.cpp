/*
 * Checks the move finder on small boards drawn as text, where a string is a row, x counts its
 * characters and y counts the strings, both from 0. The fixture turns the proposed swap into text,
 * so an expectation names the piece that moves and the cell it moves to. The later tests go below
 * the search to the table of patterns, trying each pattern alone and checking which ones reach
 * left of the moving piece.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Common/Structs/FromToIntCoords.h"
#include "GamePlay/LevelField/Hints/HintTester/AllSwapToMathCombinationsData.h"
#include "GamePlay/LevelField/Hints/HintTester/HintTester.h"
#include "unit/GamePlay/LevelTestSupport.h"

using LevelTestSupport::Field;

namespace {

class MoveFinder : public ::testing::Test {
protected:
    void SetUp() override { LevelTestSupport::LoadShippedItemsTable(); }

    // "x,y->x,y" of the proposed swap, or "none".
    static std::string Find(const std::vector<std::string>& rows)
    {
        Field field(rows);
        // The 9s lie outside the boards used here, so finding them again after a failed search
        // shows that the result was left untouched.
        FromToIntCoords result(9, 9, 9, 9);
        if (!field.hintTester->GetItemsThatMustBeSwapped(&result)) {
            EXPECT_EQ(result.xFrom, 9);
            EXPECT_EQ(result.yTo, 9);
            return "none";
        }
        // The form without a result must agree that a move exists.
        EXPECT_TRUE(field.hintTester->GetItemsThatMustBeSwapped());
        return std::to_string(result.xFrom) + "," + std::to_string(result.yFrom) + "->" + std::to_string(result.xTo) + "," +
               std::to_string(result.yTo);
    }
};

}  // namespace

TEST_F(MoveFinder, WorkedExamples)
{
    // In the first board the red at 3,0 trades places with B at 4,0, which makes column 4 red in
    // rows 0 to 2. In the second the red at 5,3 moves left and completes rows 1 to 3.
    EXPECT_EQ(Find({"###RB#", "####R#", "####R#", "######"}), "3,0->4,0");
    EXPECT_EQ(Find({"####B#", "####R#", "####R#", "####GR"}), "5,3->4,3");
}

TEST_F(MoveFinder, PieceMovesIntoTheMiddleOnlyPastASwappablePiece)
{
    EXPECT_EQ(Find({"#R#", "RBR", "###"}), "1,0->1,1");
    EXPECT_EQ(Find({"###", "RBR", "#R#"}), "1,2->1,1");
    // The same shape as the first board of this test, with only the middle cell changed: the reds
    // would line up, but that cell cannot take part in a swap.
    EXPECT_EQ(Find({"#R#", "RbR", "###"}), "none");
    EXPECT_EQ(Find({"#R#", "R#R", "###"}), "none");
    EXPECT_EQ(Find({"#R#", "R.R", "###"}), "none");
}

TEST_F(MoveFinder, HamstersAndIcedBerriesLineUpByColour)
{
    EXPECT_EQ(Find({"RRB1", "####"}), "3,0->2,0") << "a hamster that can step next to two reds";
    EXPECT_EQ(Find({"RR#1", "####"}), "none") << "a wall never takes part in a swap";
    EXPECT_EQ(Find({"rr#", "##R", "###"}), "none") << "the partner cell is a wall";
    // Iced reds cannot move themselves but still count in a line: the free red at 2,1 rises to 2,0
    // and completes row 0.
    EXPECT_EQ(Find({"rrB", "##R", "###"}), "2,1->2,0");
    EXPECT_EQ(Find({"HHEH"}), "3,0->2,0") << "honeycombs line up with each other";
}

TEST_F(MoveFinder, NoMoveWithoutASwapThatCreatesALine)
{
    EXPECT_EQ(Find({"RRR", "###"}), "none") << "a standing line is no move";
    EXPECT_EQ(Find({"rbr", "brb"}), "none") << "no swappable piece";
    EXPECT_EQ(Find({"RGBW", "WRGB", "BWRG"}), "none");
    EXPECT_EQ(Find({"YY#Y"}), "none") << "honey matches nothing";
}

// Each pattern alone: the piece at (3, 3) of a walled board with its two line partners
// and a swappable neighbour where the pattern wants them.
TEST_F(MoveFinder, EveryPatternHitsAlone)
{
    const auto& combinations = AllSwapToMathCombinationsData::Combinations;
    for (size_t i = 0; i < combinations.size(); ++i) {
        const auto& c = combinations[i];
        std::vector<std::string> rows(7, "#######");
        rows[3][3] = 'R';
        // The offsets are relative to the moving piece and may be negative, so 3 is added before
        // the cast to an unsigned index. From the centre of a 7 by 7 board, offsets from -3 to 3
        // stay inside.
        rows[static_cast<size_t>(3 + c.secondItemY)][static_cast<size_t>(3 + c.secondItemX)] = 'R';
        rows[static_cast<size_t>(3 + c.thirdItemY)][static_cast<size_t>(3 + c.thirdItemX)] = 'R';
        rows[static_cast<size_t>(3 + c.hindranceItemY)][static_cast<size_t>(3 + c.hindranceItemX)] = 'B';
        Field field(rows);
        FromToIntCoords result;
        ASSERT_TRUE(field.hintTester->CanBeSwappedToFormMath(3, 3, &result)) << "pattern " << i + 1;
        EXPECT_EQ(result.xTo, 3 + c.hindranceItemX) << "pattern " << i + 1;
        EXPECT_EQ(result.yTo, 3 + c.hindranceItemY) << "pattern " << i + 1;
        // The line really exists after the swap.
        field.board->SwapItems(3, 3, result.xTo, result.yTo);
        EXPECT_GT(field.recognitor->ShapesCountInLevel(), 0) << "pattern " << i + 1;
    }
}

TEST(MoveFinderPatterns, PatternsThatStayRightOfColumnZero)
{
    std::set<int> inside;
    const auto& combinations = AllSwapToMathCombinationsData::Combinations;
    for (size_t i = 0; i < combinations.size(); ++i) {
        const auto& c = combinations[i];
        // A piece in column 0 can match only patterns whose three x offsets are all zero or more.
        // Numbers start at 1, as in the messages above, and follow the table's order, so
        // reordering the table changes this set.
        if (c.secondItemX >= 0 && c.thirdItemX >= 0 && c.hindranceItemX >= 0) inside.insert(static_cast<int>(i) + 1);
    }
    EXPECT_EQ(inside, (std::set<int>{1, 2, 4, 6, 8, 11, 12, 16}));
}
