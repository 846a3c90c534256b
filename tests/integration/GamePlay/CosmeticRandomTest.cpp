// Looks draw from a random source of their own: a seeded level plays the same game whatever
// its explosions, sparkles and sounds draw, while the rules' own draws still decide it.
#include "Common/Utils/RandomSource.h"
#include "levelplay/LevelBot.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using zestrel::play::GameResult;
using zestrel::play::PlayGame;
using zestrel::play::Strategy;

std::string Play(const std::string& level, unsigned long long seed)
{
    const GameResult game = PlayGame(std::string(ZESTREL_SOURCE_DIR) + "/" + level, seed, Strategy::Greedy);
    EXPECT_EQ(game.problem, "") << level;
    return std::to_string(game.won) + " score " + std::to_string(game.score) + " moves " + std::to_string(game.movesMade)
        + " left " + std::to_string(game.movesLeft) + " stars " + std::to_string(game.stars);
}

TEST(CosmeticRandomTest, MoreOrOtherDrawsOfTheLooksLeaveASeededGameAsItWas)
{
    // A lesson's sparkles; line bonuses' explosions and the goal's ring; animals and hives.
    for (const char* level : {"assets/levels/Level1.xml", "assets/levels/Level16.xml", "assets/levels/Level46.xml"}) {
        SCOPED_TRACE(level);
        const std::string plain = Play(level, 4);
        // Every look draws twice, from another sequence.
        std::mt19937_64 other{99};
        int looksDrawn = 0;
        RandomSource::SetCosmeticGenerator([&other, &looksDrawn] {
            ++looksDrawn;
            other();
            return static_cast<double>(other() >> 11) * 0x1.0p-53;
        });
        const std::string otherLooks = Play(level, 4);
        RandomSource::SetCosmeticGenerator(nullptr);
        EXPECT_EQ(otherLooks, plain);
        EXPECT_GT(looksDrawn, 0) << "the looks drew from a source of their own";
        // The comparison tells games apart: another seed of the rules plays another game.
        EXPECT_NE(Play(level, 5), plain);
    }
}

} // namespace
