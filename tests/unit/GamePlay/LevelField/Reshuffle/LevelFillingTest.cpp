#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GamePlay/LevelField/Reshuffle/LevelFilling.h"
#include "unit/Common/ScriptedRandom.h"
#include "unit/GamePlay/LevelTestSupport.h"

using LevelTestSupport::Field;
using LevelTestSupport::Picture;

namespace {

class Filling : public ::testing::Test {
protected:
    void SetUp() override { LevelTestSupport::LoadShippedItemsTable(); }

    static std::vector<IntPoint> Row(int y, int from, int to)
    {
        std::vector<IntPoint> cells;
        for (int x = from; x <= to; ++x) cells.emplace_back(x, y);
        return cells;
    }
};

}  // namespace

// The fixed row holds a move and four different colours above it never line up, so the
// first try is kept.
TEST_F(Filling, FirstArrangementWithoutShapeAndWithAMoveIsKept)
{
    Field field({"....", "RRBR"});
    ScriptedRandom random({0.0});
    const std::vector<int> types = {2, 3, 4, 5};
    EXPECT_TRUE(field.filling->FillLevelWithBerries(types, Row(0, 0, 3), 4, *field.board));
    EXPECT_EQ(random.Draws(), 3U);
    // r = 0 swaps every entry with the first: 2,3,4,5 becomes 3,4,5,2.
    EXPECT_EQ(Picture(*field.board), (std::vector<std::string>{"GBOW", "RRBR"}));
}

TEST_F(Filling, ImpossibleArrangementPutsTheGivenOrderBack)
{
    Field field({"...", "..."});
    const std::vector<int> types = {1, 2, 3, 4, 5, 6};
    std::vector<IntPoint> cells = Row(0, 0, 2);
    for (const IntPoint& cell : Row(1, 0, 2)) cells.push_back(cell);
    ScriptedRandom random({0.3, 0.8, 0.1});
    EXPECT_FALSE(field.filling->FillLevelWithBerries(types, cells, 6, *field.board));
    EXPECT_EQ(random.Draws(), 500U * 5U);
    EXPECT_EQ(Picture(*field.board), (std::vector<std::string>{"RWG", "BOV"}));
}

TEST_F(Filling, NothingToPlaceJudgesTheBoardAsItIs)
{
    Field withMove({"RRBR"});
    EXPECT_TRUE(withMove.filling->FillLevelWithBerries({}, {}, 0, *withMove.board));
    Field withShape({"RRRB"});
    EXPECT_TRUE(withShape.filling->FillLevelWithBerries({}, {}, 0, *withShape.board));
    EXPECT_EQ(Picture(*withShape.board), std::vector<std::string>{"RRRB"});
    Field stuck({"RBRB"});
    EXPECT_FALSE(stuck.filling->FillLevelWithBerries({}, {}, 0, *stuck.board));
}

// Five reds and a white in a row always leave a line. The first try puts the white at
// index 3, the second at index 2; both leave one ready cell, so the first stays.
TEST_F(Filling, FewestReadyShapesWinsAndTheEarliestAmongEquals)
{
    Field field({"......"});
    ScriptedRandom random({0.6, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.5, 0.9, 0.9});
    const std::vector<int> types = {1, 1, 1, 1, 1, 2};
    EXPECT_TRUE(field.filling->FillLevelWithBerries(types, Row(0, 0, 5), 6, *field.board));
    EXPECT_EQ(random.Draws(), 500U * 5U);
    EXPECT_EQ(Picture(*field.board), std::vector<std::string>{"RRRWRR"});
}

TEST_F(Filling, IcedFillNeverAsksForAMove)
{
    const std::vector<int> iced = {13, 14, 15, 16, 17, 18};
    Field field({"......"});
    ScriptedRandom random({0.4});
    EXPECT_TRUE(field.filling->FillLevelWithBerriesInWeeds(iced, Row(0, 0, 5), 6, *field.board));
    EXPECT_EQ(random.Draws(), 5U);
    EXPECT_FALSE(field.hintTester->GetItemsThatMustBeSwapped());

    // Every try has a line: the best of the 100 is written, never the given order.
    Field lined({"....", "####"});
    ScriptedRandom again({0.0, 0.99});
    EXPECT_TRUE(lined.filling->FillLevelWithBerriesInWeeds({13, 13, 13, 13}, Row(0, 0, 3), 4, *lined.board));
    EXPECT_EQ(again.Draws(), 100U * 3U);
    EXPECT_EQ(Picture(*lined.board)[0], "rrrr");
}

// The level start runs the iced fill and then the plain one with the same filler. The
// iced row always holds a line, so neither fill finds a clean try and each falls back on
// its own best; the plain cells must never get the iced fill's pieces.
TEST_F(Filling, ASecondFillFallsBackOnlyOnItsOwnArrangements)
{
    Field field({"....", "####", "...."});
    ScriptedRandom random({0.0, 0.99});
    EXPECT_TRUE(field.filling->FillLevelWithBerriesInWeeds({13, 13, 13, 13}, Row(0, 0, 3), 4, *field.board));
    EXPECT_TRUE(field.filling->FillLevelWithBerries({2, 3, 4, 5}, Row(2, 0, 3), 4, *field.board));
    const std::vector<std::string> picture = Picture(*field.board);
    EXPECT_EQ(picture[0], "rrrr");
    std::string plain = picture[2];
    std::sort(plain.begin(), plain.end());
    EXPECT_EQ(plain, "BGOW");
}

TEST_F(Filling, CountBeyondTheListsIsRefused)
{
    Field field({"...."});
    EXPECT_EQ(LevelTestSupport::FatalText([&] { field.filling->FillLevelWithBerries({1, 2}, Row(0, 0, 3), 3, *field.board); }),
              "LevelFilling - wrong count: 3, types: 2, cells: 4");
    EXPECT_EQ(Picture(*field.board), std::vector<std::string>{"...."});
}

TEST_F(Filling, LevelStartFillsEveryRandomCellWithItsDrawnTypes)
{
    auto model = LevelTestSupport::PictureLevel({"????", "*##*", "????"}, LevelTestSupport::Weights(1, 1, 1, 1, 0, 0), false);
    Field field(model);
    field.board->LastInit(*field.filling);
    int plain = 0;
    int iced = 0;
    for (const auto& row : Picture(*field.board)) {
        for (char c : row) {
            plain += std::string("RWGB").find(c) != std::string::npos ? 1 : 0;
            iced += std::string("rwgb").find(c) != std::string::npos ? 1 : 0;
        }
    }
    EXPECT_EQ(plain, 8);
    EXPECT_EQ(iced, 2);
}
