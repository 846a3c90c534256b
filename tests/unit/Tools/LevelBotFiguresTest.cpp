/*
 * Checks how a batch of bot games on one level becomes a JSON summary, how a single game result
 * travels through JSON and back, and how a level's number is read from its path. The summary tests
 * first put a small file on disk, because LevelFigures takes a hash of its contents, then pass its
 * path with a first seed, a strategy and hand-made results. Games are numbered from 0 in the order
 * of those results.
 */
#include <gtest/gtest.h>

#include "levelplay/BotFigures.h"

#include <filesystem>
#include <fstream>

using namespace zestrel::play;

namespace {

std::string WriteLevel(const std::string& name, const std::string& bytes)
{
    const auto folder = std::filesystem::path(ZESTREL_TEST_OUTPUT_DIR) / "levelbot";
    std::filesystem::create_directories(folder);
    const auto path = (folder / name).string();
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the path is returned. Binary mode keeps them unchanged, which the SHA-1 check depends on.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

GameResult Won(long long score, int movesLeft, int stars)
{
    GameResult result;
    result.won = true;
    result.score = score;
    result.movesLeft = movesLeft;
    result.stars = stars;
    result.seconds = 1;
    return result;
}

} // namespace

TEST(LevelBotFigures, SummariseWinsOnlyAndNameEachGameThatWentWrong)
{
    const std::string file = WriteLevel("Level17.xml", "abc");
    std::vector<GameResult> games;
    // Scores run from 1000 to 10000. Moves left cycle through 1, 2, 3, 0 and add up to 15, a mean
    // of 1.5. Stars cycle through 2, 3, 1: three games with one star, four with two, three with
    // three.
    for (int i = 1; i <= 10; ++i)
        games.push_back(Won(i * 1000, i % 4, 1 + i % 3));
    // A game lost with moves to spare (a hamster left the board): its score and its moves
    // left stay out of the win figures.
    GameResult lost;
    lost.score = 999999;
    lost.movesLeft = 9;
    lost.seconds = 3;
    games.push_back(lost);
    GameResult hung;
    hung.problem = "hang: no rest within 3600 frames";
    hung.seconds = 7;
    games.push_back(hung);

    const auto figures = LevelFigures(file, 40, Strategy::Greedy, games);
    EXPECT_EQ(figures["level"], 17);
    EXPECT_EQ(figures["sha1"], "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(figures["strategy"], "greedy");
    EXPECT_EQ(figures["games"], 12);
    EXPECT_EQ(figures["wins"], 10);
    // 10 wins in 12 games is 0.8333, rounded to three decimals.
    EXPECT_DOUBLE_EQ(figures["win_rate"].get<double>(), 0.833);
    // Percentiles are scores that were reached, not values between two games: of the ten sorted
    // wins p85 is the ninth, 9000.
    EXPECT_EQ(figures["score"]["p10"], 1000);
    EXPECT_EQ(figures["score"]["p50"], 5000);
    EXPECT_EQ(figures["score"]["p85"], 9000);
    EXPECT_EQ(figures["score"]["max"], 10000);
    EXPECT_EQ(figures["moves_left"]["min"], 0);
    EXPECT_EQ(figures["moves_left"]["max"], 3);
    EXPECT_DOUBLE_EQ(figures["moves_left"]["mean"].get<double>(), 1.5);
    // The index is the number of stars, and the two games not won count under 0.
    EXPECT_EQ(figures["stars"], (nlohmann::json{2, 3, 4, 3}));
    ASSERT_EQ(figures["first_games"].size(), FIRST_GAMES);
    EXPECT_EQ(figures["first_games"][0], (nlohmann::json{{"won", true}, {"score", 1000}, {"moves_made", 0}}));
    EXPECT_EQ(figures["first_games"][4]["score"], 5000);
    ASSERT_EQ(figures["problems"].size(), 1u);
    EXPECT_EQ(figures["problems"][0]["game"], 11);
    // A game's seed is the first seed plus its index: 40 + 11 = 51.
    EXPECT_EQ(figures["problems"][0]["seed"], 51);
    // The time of lost and hung games counts too: (10 + 3 + 7) / 12.
    EXPECT_NEAR(figures["seconds_per_game"].get<double>(), 1.667, 1e-9);
}

TEST(LevelBotFigures, ALevelNeverWonHasNoWinFigures)
{
    // A default GameResult is a game not won. With no wins the score and moves figures are null
    // rather than 0, which would read as a real result.
    const auto figures = LevelFigures(WriteLevel("Level3.xml", "x"), 1, Strategy::Random, {GameResult{}, GameResult{}});
    EXPECT_EQ(figures["wins"], 0);
    EXPECT_EQ(figures["win_rate"], 0.0);
    EXPECT_TRUE(figures["score"].is_null());
    EXPECT_TRUE(figures["moves_left"].is_null());
    EXPECT_EQ(figures["stars"], (nlohmann::json{2, 0, 0, 0}));
    // Fewer games than the figures list one by one: each is there, lost.
    ASSERT_EQ(figures["first_games"].size(), 2u);
    EXPECT_EQ(figures["first_games"][1]["won"], false);
}

TEST(LevelBotFigures, AGameResultCrossesTheProcessBoundaryWhole)
{
    // The score is above 4294967295, so a 32-bit step on the way would change it.
    GameResult result = Won(123456789012LL, 4, 2);
    result.movesMade = 17;
    result.frames = 5000;
    result.problem = "cell 2,3 never fills";
    const GameResult back = GameResultFromJson(nlohmann::json::parse(GameResultToJson(result).dump()));
    EXPECT_EQ(GameResultToJson(back), GameResultToJson(result));
}

TEST(LevelBotFigures, LevelNumbersComeFromTheFileName)
{
    // The file name itself must begin with "Level" and end in ".xml"; anything else gives 0.
    for (const auto& [path, number] : std::vector<std::pair<std::string, int>>{
             {"assets/levels/Level120.xml", 120}, {"/x/bonus/Level7.xml", 7}, {"Level4.xml", 4},
             {"assets/levels/MyLevel4.xml", 0}, {"Level4.xml.bak", 0}, {"notes.xml", 0}})
        EXPECT_EQ(LevelNumberOfFile(path), number) << path;
}
