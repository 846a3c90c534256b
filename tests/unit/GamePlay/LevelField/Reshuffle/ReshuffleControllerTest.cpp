#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Common/Utils/RandomSource.h"
#include "GamePlay/LevelField/Reshuffle/ItemsToReshuffleData.h"
#include "GamePlay/LevelField/Reshuffle/ReshuffleController.h"
#include "unit/GamePlay/LevelTestSupport.h"

using LevelTestSupport::Field;
using LevelTestSupport::Picture;

namespace {

class Reshuffle : public ::testing::Test {
protected:
    void SetUp() override { LevelTestSupport::LoadShippedItemsTable(); }
};

// The cells of each type in reading order.
std::map<int, std::vector<std::pair<int, int>>> CellsByType(const GamePlay::LevelField::LevelData& board, bool before,
                                                            const ItemsToReshuffleData& data)
{
    std::map<int, std::vector<std::pair<int, int>>> cells;
    for (int i = 0; i < data.CountItems(); ++i) {
        const auto& move = data.GetFromToCoordsVector()[static_cast<size_t>(i)];
        cells[data.GetItemType(i)].push_back(before ? std::make_pair(move.xFrom, move.yFrom) : std::make_pair(move.xTo, move.yTo));
    }
    (void)board;
    return cells;
}

}  // namespace

// Iced berries, walls and honey keep their cells; the plain berries, honeycombs and beehives
// get new ones, and the k-th piece of a type in the old reading order goes to the k-th cell of
// that type in the new one.
TEST_F(Reshuffle, EveryShuffledPieceGoesToTheCellOfItsTypeInReadingOrder)
{
    RandomSource::Seed(11);
    Field field({"RWGBr", "H#WGR", "BRHEY", "GEBWR"});
    const auto before = Picture(*field.board);
    ItemsToReshuffleData data(20);
    ASSERT_TRUE(ReshuffleController::RearrangeBoard(*field.board, *field.filling, data));
    const auto after = Picture(*field.board);
    EXPECT_EQ(data.CountItems(), 17);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{4, 0}, {1, 1}, {4, 2}})
        EXPECT_EQ(after[static_cast<size_t>(y)][static_cast<size_t>(x)], before[static_cast<size_t>(y)][static_cast<size_t>(x)]);
    EXPECT_EQ(field.recognitor->ShapesCountInLevel(), 0);
    EXPECT_TRUE(field.hintTester->GetItemsThatMustBeSwapped());
    for (int i = 0; i < data.CountItems(); ++i) {
        const auto& move = data.GetFromToCoordsVector()[static_cast<size_t>(i)];
        EXPECT_TRUE(data.IsMarked(i));
        EXPECT_EQ(field.board->GetType(move.xTo, move.yTo), data.GetItemType(i)) << i;
    }
    // Old and new cells of a type, each in reading order, pair up index by index.
    const auto from = CellsByType(*field.board, true, data);
    const auto to = CellsByType(*field.board, false, data);
    for (const auto& [type, cells] : to) {
        std::vector<std::pair<int, int>> reading;
        for (int y = 0; y < field.board->Height(); ++y)
            for (int x = 0; x < field.board->Width(); ++x)
                if (field.board->GetType(x, y) == type) reading.emplace_back(x, y);
        EXPECT_EQ(cells, reading) << "new cells of type " << type;
        EXPECT_TRUE(std::is_sorted(from.at(type).begin(), from.at(type).end(),
                                   [](auto a, auto b) { return a.second != b.second ? a.second < b.second : a.first < b.first; }));
    }
}

TEST_F(Reshuffle, NoArrangementWithAMoveLeavesTheBoardAsItWas)
{
    // No colour three times, counting the iced berries they could line up with.
    Field field({"RWG", "Bro", "OVW"});
    const auto before = Picture(*field.board);
    ItemsToReshuffleData data(9);
    EXPECT_FALSE(ReshuffleController::RearrangeBoard(*field.board, *field.filling, data));
    EXPECT_EQ(Picture(*field.board), before);
    // Only iced berries and hamsters: nothing to shuffle, and nothing that could move.
    Field fixed({"rgb", "123"});
    ItemsToReshuffleData none(6);
    EXPECT_FALSE(ReshuffleController::RearrangeBoard(*fixed.board, *fixed.filling, none));
    EXPECT_EQ(none.CountItems(), 0);
}
