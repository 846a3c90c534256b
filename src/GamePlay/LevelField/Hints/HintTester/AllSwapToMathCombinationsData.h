/*
 * Holds the table that HintTester::CanBeSwappedToFormMath tries from top to bottom, so the row
 * order decides which swap a piece with several gets.
 */
#pragma once

#include <array>

#include "GamePlay/LevelField/Hints/HintTester/SwapToMathCombination.h"

// By the first row a piece at (4, 5) steps to (4, 4) and lines up with (4, 3) and (4, 2).
class AllSwapToMathCombinationsData {
public:
    AllSwapToMathCombinationsData() = delete;

    // Along the line onto its end (1-4), across onto an end (5-12), across into the middle (13-16).
    static constexpr std::array<SwapToMathCombination, 16> Combinations = {{
        {0, -2, 0, -3, 0, -1},
        {0, 2, 0, 3, 0, 1},
        {-2, 0, -3, 0, -1, 0},
        {2, 0, 3, 0, 1, 0},
        {-1, -1, -1, -2, -1, 0},
        {1, -1, 1, -2, 1, 0},
        {-1, 1, -1, 2, -1, 0},
        {1, 1, 1, 2, 1, 0},
        {-1, -1, -2, -1, 0, -1},
        {-1, 1, -2, 1, 0, 1},
        {1, -1, 2, -1, 0, -1},
        {1, 1, 2, 1, 0, 1},
        {-1, -1, 1, -1, 0, -1},
        {-1, 1, 1, 1, 0, 1},
        {-1, -1, -1, 1, -1, 0},
        {1, -1, 1, 1, 1, 0},
    }};
};
