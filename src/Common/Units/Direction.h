#pragma once

// The four straight directions, passed and stored as plain ints.
class Direction {
public:
    Direction() = delete;

    static constexpr int UNKNOWN = 0;
    static constexpr int UP = 1;
    static constexpr int DOWN = 2;
    static constexpr int LEFT = 3;
    static constexpr int RIGHT = 4;

    static bool IsAnyValidDirection(int d) { return d >= UP && d <= RIGHT; }
    static bool IsAnyPossibleValue(int d) { return d >= UNKNOWN && d <= RIGHT; }
    // Degrees from the positive x axis towards the positive (downward) y axis.
    static int GetDegreeAngle(int d);
};
