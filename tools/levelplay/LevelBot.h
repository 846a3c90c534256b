#pragma once

// Plays one level file to its end through the real level screen, choosing each swap by a
// strategy, and tells how the game went.

#include <string>
#include <vector>

namespace zestrel::play {

enum class Strategy { Greedy, Random };

struct BotLimits {
    // Frames without a spent move (goals undone) before the game counts as hung.
    int hangFrames = 3600;
    // Frames the win's bonus mode may take to hand the level back.
    int bonusFrames = 12000;
    // Frames for the level screen to open.
    int openFrames = 2400;
    // When set, a PNG of the board at its first rest, before any swap.
    std::string startShot;
    // Prints the board's item codes at every rest to stderr, to follow a game cell by cell.
    bool dumpBoards = false;
};

struct GameResult {
    bool won = false;
    int movesLeft = 0; // at the moment the goals were met
    int stars = 0;
    long long score = 0; // with the bonus mode
    int movesMade = 0;
    int frames = 0;
    double seconds = 0;
    std::string problem; // empty when nothing went wrong
};

// One game; the game's random source is seeded with seed first.
GameResult PlayGame(const std::string& levelFile, unsigned long long seed, Strategy strategy, const BotLimits& limits = {});

} // namespace zestrel::play
