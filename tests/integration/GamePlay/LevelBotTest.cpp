// The level bot playing real level files: a game it wins, a game it cannot win, and the same
// seed giving the same game.
#include <gtest/gtest.h>

#include "levelplay/LevelBot.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

using namespace zestrel::play;

namespace {

const std::string WALLS = ZESTREL_SOURCE_DIR "/assets/levels/Level16.xml";

// The level file with its moves replaced.
std::string WithMoves(const std::string& file, int moves)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const auto folder = std::filesystem::path(ZESTREL_TEST_OUTPUT_DIR) / "levelbot";
    std::filesystem::create_directories(folder);
    const auto path = (folder / "Level16.xml").string();
    std::ofstream(path) << std::regex_replace(text.str(), std::regex("<moves>[0-9]+</moves>"), "<moves>" + std::to_string(moves) + "</moves>");
    return path;
}

// A whole-number element of the level file, or -1.
int ValueOf(const std::string& file, const std::string& element)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::smatch moves;
    const std::string content = text.str();
    return std::regex_search(content, moves, std::regex("<" + element + ">([0-9]+)</" + element + ">")) ? std::stoi(moves[1]) : -1;
}

} // namespace

TEST(LevelBot, WinsALevelWithMovesToSpareAndRepeatsTheGameForItsSeed)
{
    const GameResult first = PlayGame(WALLS, 3, Strategy::Greedy);
    EXPECT_EQ(first.problem, "");
    ASSERT_TRUE(first.won);
    EXPECT_GT(first.movesLeft, 0);
    EXPECT_EQ(first.movesMade + first.movesLeft, ValueOf(WALLS, "moves")) << "every move the level gives is either made or left";
    EXPECT_GE(first.stars, 1);
    EXPECT_GE(first.score, ValueOf(WALLS, "oneStarScore")) << "a won game reaches the one-star score";

    const GameResult again = PlayGame(WALLS, 3, Strategy::Greedy);
    EXPECT_EQ(again.score, first.score);
    EXPECT_EQ(again.movesLeft, first.movesLeft);
    EXPECT_EQ(again.frames, first.frames);
}

TEST(LevelBot, LosesALevelWithTooFewMovesWithoutAProblem)
{
    for (const Strategy strategy : {Strategy::Greedy, Strategy::Random}) {
        const GameResult result = PlayGame(WithMoves(WALLS, 2), 1, strategy);
        EXPECT_FALSE(result.won);
        EXPECT_EQ(result.stars, 0);
        EXPECT_EQ(result.movesLeft, 0);
        EXPECT_EQ(result.movesMade, 2);
        EXPECT_EQ(result.problem, "");
    }
}
