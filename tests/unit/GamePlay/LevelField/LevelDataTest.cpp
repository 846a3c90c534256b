/*
 * Checks the logical level board in three areas: reads and writes at and beyond its edges, the
 * search for connected pieces of one colour, and the hand-over of random start cells to a
 * LevelFilling. The search fills a vector owned by the caller and marks items while it works;
 * Cells copies the result out in stored order and AllMarksClear shows that the marks are gone
 * afterwards. SpyFilling logs the arguments it gets and passes them on to the real filling, so the
 * board still gets filled.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Common/DataStructures/IntCoordsVector.h"
#include "GamePlay/LevelField/LevelData.h"
#include "GamePlay/LevelField/Reshuffle/LevelFilling.h"
#include "unit/Common/ScriptedRandom.h"
#include "unit/GamePlay/LevelTestSupport.h"

using LevelTestSupport::FatalText;
using LevelTestSupport::Field;
using LevelTestSupport::Picture;

namespace {

class Board : public ::testing::Test {
protected:
    void SetUp() override { LevelTestSupport::LoadShippedItemsTable(); }
};

std::vector<std::pair<int, int>> Cells(IntCoordsVector& spot)
{
    std::vector<std::pair<int, int>> cells;
    for (int i = 0; i < spot.Size(); ++i) cells.emplace_back(spot.GetElementRef(i).x, spot.GetElementRef(i).y);
    return cells;
}

bool AllMarksClear(const GamePlay::LevelField::LevelData& board)
{
    for (int y = 0; y < board.Height(); ++y) {
        for (int x = 0; x < board.Width(); ++x) {
            if (board.GetItem(x, y).Mark() != 0) return false;
        }
    }
    return true;
}

// Records what the board hands over and checks the board's state at each call.
class SpyFilling : public LevelFilling {
public:
    using LevelFilling::LevelFilling;
    std::vector<std::string> calls;

    bool FillLevelWithBerries(const std::vector<int>& types, const std::vector<IntPoint>& cells, int count,
                              GamePlay::LevelField::LevelData& board) override
    {
        // Logged before the base call, so the picture in the text shows the board as it was handed
        // over.
        calls.push_back("plain:" + Describe(types, cells, count, board));
        return LevelFilling::FillLevelWithBerries(types, cells, count, board);
    }
    bool FillLevelWithBerriesInWeeds(const std::vector<int>& types, const std::vector<IntPoint>& cells, int count,
                                     GamePlay::LevelField::LevelData& board) override
    {
        calls.push_back("iced:" + Describe(types, cells, count, board));
        return LevelFilling::FillLevelWithBerriesInWeeds(types, cells, count, board);
    }

private:
    static std::string Describe(const std::vector<int>& types, const std::vector<IntPoint>& cells, int count,
                                const GamePlay::LevelField::LevelData& board)
    {
        // Reads only the first count entries of both vectors. Two cells give text such as "2
        // 14@1,0 13@2,1", type before position, followed by the picture's rows.
        std::string text = std::to_string(count);
        for (int i = 0; i < count; ++i) {
            text += " " + std::to_string(types[static_cast<size_t>(i)]) + "@" + std::to_string(cells[static_cast<size_t>(i)].x) + "," +
                    std::to_string(cells[static_cast<size_t>(i)].y);
        }
        for (const auto& row : Picture(board)) text += " " + row;
        return text;
    }
};

}  // namespace

TEST_F(Board, OutsideIsOneSharedInvalidItem)
{
    Field field({"RGB", "WOV"});
    auto& board = *field.board;
    const Item* outside = &board.GetItem(-1, 0);
    EXPECT_EQ(outside, &board.GetItem(3, 0));
    EXPECT_EQ(outside, &board.GetItem(0, 2));
    EXPECT_EQ(outside, &board.GetItem(0, -1));
    EXPECT_EQ(outside->Type(), Item::INVALID_ITEM);
    // Writes outside the board must leave the shared item alone: a change there would alter the
    // answer for every outside cell.
    board.SetItem(-1, 0, Item::FIRST_BERRY);
    board.MakeCellEmpty(3, 1);
    board.SetItem(0, 2, Item::WALL);
    EXPECT_EQ(outside->Type(), Item::INVALID_ITEM);
    EXPECT_EQ(Picture(board), (std::vector<std::string>{"RGB", "WOV"}));
    board.SwapItems(0, 0, 2, 1);
    board.MakeCellEmpty(1, 1);
    EXPECT_EQ(Picture(board), (std::vector<std::string>{"VGB", "W.R"}));
}

TEST_F(Board, InvalidCellsInsideCannotBeWritten)
{
    // 'x' is id 0; the short start grid leaves the last cell at 0 too.
    auto model = LevelTestSupport::ReadLevel(LevelTestSupport::LevelXml(3, 2, "<startLevelData>1,0,2,3,4</startLevelData>"));
    Field field(model);
    field.board->SetItem(1, 0, Item::WALL);
    field.board->MakeCellEmpty(2, 1);
    EXPECT_EQ(Picture(*field.board), (std::vector<std::string>{"RxW", "GBx"}));
}

TEST_F(Board, SpotsJoinBerriesIcedBerriesAndHamstersOfOneColour)
{
    Field field({"r1W", "BR1"});
    IntCoordsVector spot(field.model->ItemsCount());
    field.board->GetSpotOfMatchableItems(0, 0, spot);
    // Iced red, red hamster, red berry and red hamster form one chain of neighbours.
    EXPECT_EQ(Cells(spot), (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {1, 1}, {2, 1}}));
    EXPECT_TRUE(AllMarksClear(*field.board));
    // The same vector is used again; the four cells of the first query must be gone.
    field.board->GetSpotOfMatchableItems(2, 0, spot);
    EXPECT_EQ(Cells(spot), (std::vector<std::pair<int, int>>{{2, 0}}));
}

// The lower neighbour of the start cell is reached through the left one first.
TEST_F(Board, SpotCellsStandInOrderOfFirstVisit)
{
    Field field({"WBWB", "BWBW", "WRRB", "BRRW"});
    IntCoordsVector spot(field.model->ItemsCount());
    field.board->GetSpotOfMatchableItems(2, 2, spot);
    // The search goes depth first: left to (1,2), down to (1,3), right to (2,3). A breadth-first
    // one would list (2,3) before (1,3).
    EXPECT_EQ(Cells(spot), (std::vector<std::pair<int, int>>{{2, 2}, {1, 2}, {1, 3}, {2, 3}}));
}

TEST_F(Board, SpotQueryErrors)
{
    Field field({"R#", "RR"});
    IntCoordsVector spot(field.model->ItemsCount());
    EXPECT_EQ(FatalText([&] { field.board->GetSpotOfMatchableItems(2, 0, spot); }), "LevelData::GetAdjacentBeries - Wrong coordinates");
    // The number in the message is the type found in the cell, here that of the wall.
    EXPECT_EQ(FatalText([&] { field.board->GetSpotOfMatchableItems(1, 0, spot); }), "LevelData::GetSpotOfItems - wrong item: 34");
}

TEST_F(Board, AllSpotsBiggerThanTheGivenSizeInScanOrder)
{
    Field field({"RRB#", "WWBG", "HHBG", "H#EE"});
    IntCoordsVector spot(field.model->ItemsCount());
    std::vector<std::vector<std::pair<int, int>>> spots;
    // Bigger than 2 means at least 3 cells, which rules out the pairs of R, W, G and E. Order
    // follows the first cell met row by row: B at (2,0), then H at (0,2). The callback returns
    // false to go on.
    field.board->GetAllSpotsOfMatchableItemsBiggerThan(2, spot, [&] {
        spots.push_back(Cells(spot));
        EXPECT_FALSE(AllMarksClear(*field.board));
        return false;
    });
    ASSERT_EQ(spots.size(), 2U);
    EXPECT_EQ(spots[0], (std::vector<std::pair<int, int>>{{2, 0}, {2, 1}, {2, 2}}));
    EXPECT_EQ(spots[1], (std::vector<std::pair<int, int>>{{0, 2}, {1, 2}, {0, 3}}));
    EXPECT_TRUE(AllMarksClear(*field.board));

    int calls = 0;
    // Returning true ends the walk after the first spot, the R pair, and the marks have to be
    // cleared on this early exit too.
    field.board->GetAllSpotsOfMatchableItemsBiggerThan(1, spot, [&] {
        ++calls;
        return true;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(AllMarksClear(*field.board));
}

TEST_F(Board, RandomStartCellsAreDrawnInScanOrderAndFilledIcedFirst)
{
    auto model = LevelTestSupport::PictureLevel({"?*#", "#?*"}, LevelTestSupport::Weights(1, 1, 0, 0, 0, 0), false);
    // Has to exist before the Field, whose construction already takes the four draws. Row by row
    // they give (0,0) type 1, (1,0) type 14, (1,1) type 2 and (2,1) type 13, the starred cells
    // getting iced berries.
    ScriptedRandom random({0.1, 0.9, 0.6, 0.2, 0.0});
    Field field(model);
    EXPECT_EQ(random.Draws(), 4U);
    EXPECT_EQ(Picture(*field.board), (std::vector<std::string>{"..#", "#.."}));
    auto spy = std::make_shared<SpyFilling>(model->ItemsCount(), field.recognitor, field.hintTester);
    field.board->LastInit(*spy);
    ASSERT_EQ(spy->calls.size(), 2U);
    EXPECT_EQ(spy->calls[0], "iced:2 14@1,0 13@2,1 ..# #..");
    // Only the first 20 characters are compared, the types and cells. The picture after them
    // already shows the iced berries wherever the filling put them.
    EXPECT_EQ(spy->calls[1].substr(0, 20), "plain:2 1@0,0 2@1,1 ");
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) EXPECT_NE(field.board->GetType(x, y), Item::EMPTY_ITEM);
    }
    // Handed over once: a second LastInit has nothing left.
    field.board->LastInit(*spy);
    EXPECT_EQ(spy->calls.size(), 2U);
}

TEST_F(Board, NoRandomCellsHandsNothingOver)
{
    Field field({"RG", "BW"});
    auto spy = std::make_shared<SpyFilling>(4, field.recognitor, field.hintTester);
    field.board->LastInit(*spy);
    EXPECT_TRUE(spy->calls.empty());
}
