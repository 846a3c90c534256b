#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Common/Goals/CollectResourcesGoal.h"
#include "Common/Goals/GainScoreGoal.h"
#include "Common/Goals/GoalsData.h"
#include "Common/Goals/ItemsCollectGoal.h"
#include "Common/Items/Item.h"
#include "Common/Utils/RandomSource.h"
#include "Common/LevelData/LevelData.h"
#include "GamePlay/LevelField/FlyingMatchScoreText/MatchScoreTextsController.h"
#include "GamePlay/LevelField/FlyingMatchScoreText/MatchScoreText.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/Items/BerryItem.h"
#include "GamePlay/Items/VisibleItem.h"
#include "GamePlay/LevelField/LevelData.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/LevelField/LevelFlow/LevelFlow.h"
#include "GamePlay/LevelField/Matching/ShapeMatcherController.h"
#include "LevelDesignerHost.h"
#include "ZestrelGame.h"
#include "engine/app/Application.h"
#include "integration/GamePlay/LevelPlaySupport.h"
#include "levelplay/GameRun.h"
#include "support/SyntheticTouches.h"

using zestrel::test::GameRun;
using zestrel::test::SyntheticTouches;

namespace {

// A fixture level played as a player plays it: swaps by touches, frames until the board rests.
class MatchPlay : public ::testing::Test {
protected:
    void Start(const std::string& fixture)
    {
        // Refills are random; a fixed seed keeps the cascades of a run the same.
        RandomSource::Seed(3);
        run = LevelPlaySupport::OpenLevel("assets/levels/fixtures/" + fixture);
        ASSERT_TRUE(GamePlay::LevelFieldInstance());
        WaitForRest();
    }
    void TearDown() override { run.reset(); }

    void WaitForRest() { LevelPlaySupport::WaitForRest(*run); }
    // Drags the piece of cell a onto its neighbour b and steps to the end of the first
    // matching call, before anything falls.
    void Swap(int ax, int ay, int bx, int by)
    {
        LevelPlaySupport::DragOnto(*run, ax, ay, bx, by);
        const auto controller = GamePlay::LevelFieldInstance()->ShapeMatcherHandlerInstance();
        ASSERT_TRUE(run->StepUntil([&] { return !controller->IsActive(); }, 600));
    }
    // What a shape of these cells scores at cascade factor f, from the pieces as they stand.
    static int ShapeScore(const std::vector<std::pair<int, int>>& cells, int factor = 1)
    {
        int count = 0;
        for (auto [x, y] : cells) {
            const auto piece = GamePlay::LevelFieldInstance()->GetItem(x, y);
            EXPECT_TRUE(piece->IsBerry()) << x << "," << y;
            if (piece->IsBerry()) count += static_cast<BerryItem&>(*piece).Multiplier() + 1;
        }
        return factor * count * 20;
    }
    static void ExpectColour(const std::vector<std::pair<int, int>>& cells, int colour)
    {
        for (auto [x, y] : cells) EXPECT_EQ(Item::GetGenericBerryType(Type(x, y)), colour) << x << "," << y;
    }
    static void ExpectEmpty(const std::vector<std::pair<int, int>>& cells)
    {
        for (auto [x, y] : cells) {
            EXPECT_EQ(Type(x, y), Item::EMPTY_ITEM) << x << "," << y;
            EXPECT_EQ(Visible(x, y), Item::EMPTY_ITEM) << x << "," << y;
        }
    }
    static int Score() { return static_cast<int>(ZestrelGame::CurrentLevelDataInstance()->GoalsDataInstance()->GetGainScoreGoal()->Collected()); }
    static int Collected(int type)
    {
        return ZestrelGame::CurrentLevelDataInstance()->GoalsDataInstance()->GetCollectResourceGoals()->GetItemCollectGoalRefByType(type)->Collected();
    }
    static int Type(int x, int y) { return GamePlay::LevelFieldInstance()->LevelDataInstance()->GetType(x, y); }
    static int Visible(int x, int y) { return GamePlay::LevelFieldInstance()->GetItem(x, y)->Type(); }

    std::unique_ptr<GameRun> run;
};

constexpr int RED = Item::FIRST_BERRY, GREEN = Item::FIRST_BERRY + 2;

}  // namespace

// Each swap of the fixture makes one kind of shape: at the end of its first matching call the
// shape scored by its cells' multipliers, went to its goal and left empty cells. Later calls of
// the same move are cascades and score at factor 3 and more.
TEST_F(MatchPlay, EveryShapeKindBySwapsWithItsScoreGoalsAndBoard)
{
    Start("Level9.xml");
    ASSERT_EQ(Score(), 0) << "the start board holds no shape";
    struct Move {
        std::string name;
        std::pair<int, int> from, to;
        std::vector<std::pair<int, int>> shape;  // after the swap
        int colour;
        bool nothingAbove;  // its cells stay empty; else the pieces above fall in at once
    };
    const std::vector<Move> moves = {
        {"three", {2, 1}, {2, 0}, {{0, 0}, {1, 0}, {2, 0}}, RED, true},
        {"four", {6, 1}, {6, 0}, {{4, 0}, {5, 0}, {6, 0}, {7, 0}}, GREEN, true},
        {"L", {0, 2}, {0, 3}, {{0, 3}, {1, 3}, {2, 3}, {0, 4}, {0, 5}}, RED, false},
        {"T", {5, 3}, {5, 4}, {{5, 4}, {4, 4}, {6, 4}, {5, 5}, {5, 6}}, GREEN, false},
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(move.name);
        std::vector<std::pair<int, int>> before = move.shape;
        std::replace(before.begin(), before.end(), move.to, move.from);
        ExpectColour(before, move.colour);
        const int expected = ShapeScore(before);
        const int score = Score(), collected = Collected(move.colour);
        Swap(move.from.first, move.from.second, move.to.first, move.to.second);
        EXPECT_EQ(Score() - score, expected);
        EXPECT_EQ(Collected(move.colour) - collected, expected / 20) << "a berry counts as its multiplier + 1";
        const auto& texts = GamePlay::LevelFieldInstance()->MatchScoreTextsControllerInstance()->InFlyTexts();
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const auto& text) { return text->Type() == move.colour; }))
            << "the shape's score floats in its colour";
        if (move.nothingAbove) {
            ExpectEmpty(move.shape);
        } else {
            for (auto [x, y] : move.shape) EXPECT_NE(Item::GetGenericBerryType(Type(x, y)), move.colour) << x << "," << y;
        }
        if (move.name == "L") {
            // Its row arm's lines ran right across rows 4 and 5 and raised the greens there.
            EXPECT_EQ(static_cast<BerryItem&>(*GamePlay::LevelFieldInstance()->GetItem(4, 4)).Multiplier(), 1);
            EXPECT_EQ(static_cast<BerryItem&>(*GamePlay::LevelFieldInstance()->GetItem(5, 5)).Multiplier(), 1);
        }
        const int afterFirstCall = Score();
        WaitForRest();
        EXPECT_EQ((Score() - afterFirstCall) % (3 * 20), 0) << "cascades score at odd factors from 3";
    }
}

// The cross at the start, and a line of five reds that takes every red into the jar.
TEST_F(MatchPlay, CrossAtTheStartAndALineOfFiveIntoTheJar)
{
    Start("Level8.xml");
    EXPECT_GE(Score(), 5 * 20) << "the start board's cross, and what the refill made";
    EXPECT_GE(Collected(GREEN), 5);
    // The line's score counts every plain red on the board, as multiplier + 1.
    std::vector<std::pair<int, int>> reds;
    const auto start = GamePlay::LevelFieldInstance()->LevelDataInstance();
    for (int y = 0; y < start->Height(); ++y) {
        for (int x = 0; x < start->Width(); ++x) {
            if (start->GetType(x, y) == RED) reds.push_back({x, y});
        }
    }
    ASSERT_GE(reds.size(), 7u);
    const int expected = ShapeScore(reds);
    const int before = Score();
    Swap(2, 6, 2, 5);
    EXPECT_EQ(Score() - before, expected);
    EXPECT_EQ(Collected(RED), expected / 20) << "one credit for the jar's whole catch";
    WaitForRest();
    const auto board = GamePlay::LevelFieldInstance()->LevelDataInstance();
    for (int y = 0; y < board->Height(); ++y) {
        for (int x = 0; x < board->Width(); ++x) EXPECT_NE(Item::GetGenericBerryType(board->GetType(x, y)), RED) << x << "," << y;
    }
    run->Shot("match_of_five_after");
}
