#pragma once

// Why a level ended. SUCCESS is a win; every other value counts as a loss.
struct ExitLevelReason {
    ExitLevelReason() = delete;
    static constexpr int UNKNOWN = 0;
    static constexpr int SUCCESS = 1;
    static constexpr int OUT_OF_MOVES = 2;
    static constexpr int PRESS_EXIT = 3;
    static constexpr int RESHUFFLE_IMPOSSIBLE = 4;
};
