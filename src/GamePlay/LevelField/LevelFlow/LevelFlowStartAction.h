/*
 * Names the events that start the turn flow; LevelFlow runs its animal and grass steps only for
 * USER_MOVE.
 */
#pragma once

// What started the running turn flow.
class LevelFlowStartAction {
public:
    LevelFlowStartAction() = delete;
    static constexpr int UNKNOWN = 0;
    static constexpr int LEVEL_START = 1;
    static constexpr int USER_MOVE = 2;
    static constexpr int NEED_TO_ARRANGE = 3;
    static constexpr int AFTER_BOUGHT_MOVES = 4;
    static constexpr int AFTER_HAMSTER_SKIP = 5;
};
