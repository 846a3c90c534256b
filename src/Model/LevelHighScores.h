#pragma once

#include "Model/Score.h"

#include <vector>

// The friends' best scores on one level, in the server's order.
struct LevelHighScores {
    int level_number = 0;
    std::vector<Score> scores;
};
