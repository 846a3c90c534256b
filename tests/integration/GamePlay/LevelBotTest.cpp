// The level bot playing real level files: a game it wins, a game it cannot win, the same
// seed giving the same game, and star scores or a picture of the start that leave the game
// as it was.
#include <gtest/gtest.h>

#include "levelplay/LevelBot.h"
#include "engine/bitmap/Bitmap.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

using namespace zestrel::play;

namespace {

const std::string WALLS = ZESTREL_SOURCE_DIR "/assets/levels/Level16.xml";

// The level file with some whole-number elements replaced, written under its own name in a
// folder of the given name.
std::string WithValues(const std::string& file, const std::string& folderName,
                       const std::vector<std::pair<std::string, int>>& values)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string content = text.str();
    for (const auto& [element, value] : values)
        content = std::regex_replace(content, std::regex("<" + element + ">[0-9]+</" + element + ">"),
                                     "<" + element + ">" + std::to_string(value) + "</" + element + ">");
    const auto folder = std::filesystem::path(ZESTREL_TEST_OUTPUT_DIR) / "levelbot" / folderName;
    std::filesystem::create_directories(folder);
    const auto path = (folder / std::filesystem::path(file).filename()).string();
    std::ofstream(path) << content;
    return path;
}

std::string WithMoves(const std::string& file, int moves)
{
    return WithValues(file, "moves", {{"moves", moves}});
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

// Star scores are figures derived from these games, so reaching a star (its burst, its sound)
// must not shift the board a seeded game plays.
TEST(LevelBot, StarScoresCountStarsWithoutChangingTheGame)
{
    const int one = ValueOf(WALLS, "oneStarScore");
    const int most = ValueOf(WALLS, "maxLevelScore");
    const GameResult shipped = PlayGame(WALLS, 3, Strategy::Random);
    ASSERT_EQ(shipped.problem, "");
    ASSERT_GE(shipped.score, one) << "the game must reach a star for its burst to play";
    ASSERT_LT(shipped.score, most) << "the top star must stay out of reach for the high scores to differ";
    const struct {
        const char* name;
        int two, three, stars;
    } cases[] = {
        {"stars-at-once", one, one, 3},  // every star bursts on the same move
        {"stars-out-of-reach", most, most, 1},
    };
    for (const auto& c : cases) {
        const auto level = WithValues(WALLS, c.name, {{"twoStarsScore", c.two}, {"threeStarsScore", c.three}});
        const GameResult result = PlayGame(level, 3, Strategy::Random);
        EXPECT_EQ(result.problem, "") << c.name;
        EXPECT_EQ(result.stars, c.stars) << c.name;
        EXPECT_EQ(result.score, shipped.score) << c.name;
        EXPECT_EQ(result.movesMade, shipped.movesMade) << c.name;
        EXPECT_EQ(result.frames, shipped.frames) << c.name;
    }
}

// The board's picture is one more frame drawn at the first rest; the game it was taken of
// must play on as the same seed plays without it.
TEST(LevelBot, APictureOfTheStartLeavesTheFirstGameAsItWas)
{
    const GameResult plain = PlayGame(WALLS, 1, Strategy::Greedy);
    ASSERT_EQ(plain.problem, "");
    BotLimits limits;
    const auto shot = std::filesystem::path(ZESTREL_TEST_OUTPUT_DIR) / "levelbot" / "start_shot.png";
    std::filesystem::create_directories(shot.parent_path());
    std::filesystem::remove(shot);
    limits.startShot = shot.string();
    const GameResult shown = PlayGame(WALLS, 1, Strategy::Greedy, limits);
    EXPECT_EQ(shown.problem, "");
    EXPECT_EQ(shown.won, plain.won);
    EXPECT_EQ(shown.score, plain.score);
    EXPECT_EQ(shown.movesMade, plain.movesMade);
    EXPECT_EQ(shown.movesLeft, plain.movesLeft);
    EXPECT_EQ(shown.stars, plain.stars);
    EXPECT_EQ(shown.frames, plain.frames);

    // And the picture holds the board, not an empty frame.
    std::ifstream file(shot, std::ios::binary);
    ASSERT_TRUE(file) << shot;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const engine::Bitmap picture = engine::Bitmap::decode(bytes, shot.string());
    std::set<std::uint32_t> colours;
    for (int y = 0; y < picture.height(); y += 7)
        for (int x = 0; x < picture.width(); x += 7)
            colours.insert(picture.getPixel(x, y));
    EXPECT_GT(colours.size(), 200u) << "a board of pieces has many colours";
}
