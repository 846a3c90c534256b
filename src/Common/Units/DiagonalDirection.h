#pragma once

// The four diagonal directions, passed and stored as plain ints.
class DiagonalDirection {
public:
    DiagonalDirection() = delete;

    static constexpr int UNKNOWN = 0;
    static constexpr int TOP_LEFT = 1;
    static constexpr int TOP_RIGHT = 2;
    static constexpr int BOTTOM_LEFT = 3;
    static constexpr int BOTTOM_RIGHT = 4;

    static bool IsAnyValidDirection(int d) { return d >= TOP_LEFT && d <= BOTTOM_RIGHT; }
    static bool IsAnyPossibleValue(int d) { return d >= UNKNOWN && d <= BOTTOM_RIGHT; }
    // Degrees from the positive x axis towards the positive (downward) y axis.
    static int GetDegreeAngle(int d);
};
