#pragma once

// The further goal kinds of a level (the score goal has no kind).
class GoalsTypes {
public:
    GoalsTypes() = delete;

    static constexpr int COLLECT_RESOURCES_GOAL = 1;
    static constexpr int COLLECT_PATTERNS_GOAL = 2;
    static constexpr int COLLECT_GINGERS_GOAL = 3;
    static constexpr int EXTINGUISH_FIRES_GOAL = 4;
};
