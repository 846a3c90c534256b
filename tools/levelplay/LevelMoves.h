#pragma once

// The moves of a level screen as a player sees them: whether the board rests, which swaps of
// two neighbours make a line, and a finger that drags one piece onto the other. Shared by the
// tests and the level bot.

#include <vector>

namespace engine {
class Application;
}

namespace zestrel::play {

struct Swap {
    int x = -1, y = -1;
    int toX = -1, toY = -1;
    bool Valid() const { return x >= 0; }
    bool operator==(const Swap&) const = default;
};

// Touches are accepted, the turn flow rests and no matching runs.
bool AtRest();

// Every swap of two neighbours the player may touch that makes a line of three, tried on the
// board and put back, in reading order (right before down).
std::vector<Swap> LegalSwaps();

// What a swap would do one step ahead on the board: the cells its lines take and the
// pieces around them that the match reaches.
struct SwapOutcome {
    int matchedCells = 0;
    int longestLine = 0;
    bool crossing = false; // a cell in a row and a column line: an L, T or cross
    int goalPieces = 0;    // matched pieces a resource goal still asks for
    int icedPieces = 0;
    int hitObstacles = 0;  // obstacles next to the lines
    int hitGoalObstacles = 0; // of those, the ones a goal counts (flowers, fires, hives for honey)
    int hitAnimals = 0;
};
SwapOutcome Evaluate(const Swap& swap);

// Drags the piece of one cell more than half a cell onto its neighbour, one step a frame.
void Drag(engine::Application& app, const Swap& swap);

} // namespace zestrel::play
