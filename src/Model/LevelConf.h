#pragma once

// The best result of one level: its score and the stars of that score.
struct LevelConf {
    double score = 0;
    int earned = 0;
};
