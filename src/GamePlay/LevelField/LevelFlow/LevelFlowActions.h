#pragma once

// The step of the turn flow that runs, or whose completion is awaited.
class LevelFlowActions {
public:
    LevelFlowActions() = delete;
    static constexpr int NO_ACTION = 0;
    static constexpr int MATCH_SHAPES = 1;
    static constexpr int ARRANGE_LEVEL = 2;
    static constexpr int THORNS_INFECTING = 3;
    static constexpr int FIRE_INFECTING = 4;
    static constexpr int RESHUFFLE = 5;
    static constexpr int ANIMALS_WAKE_UP = 6;
    static constexpr int GRASS_INFECTING = 7;
    static constexpr int ANIMALS_RESPAWN = 8;
};
