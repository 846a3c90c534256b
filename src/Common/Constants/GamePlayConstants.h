#pragma once

// Board limits.
struct GamePlayConstants {
    GamePlayConstants() = delete;
    static constexpr int MIN_SHAPE_SIZE = 3;
    static constexpr int MAX_POSSIBLE_LEVEL_SIZE = 8;
};
