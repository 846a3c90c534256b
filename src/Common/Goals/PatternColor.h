#pragma once

// Pattern colours of the pattern goal, in the order of the berry codes 1..6.
class PatternColor {
public:
    PatternColor() = delete;

    static constexpr int RED_COLOR = 1;
    static constexpr int WHITE_COLOR = 2;
    static constexpr int GREEN_COLOR = 3;
    static constexpr int BLUE_COLOR = 4;
    static constexpr int ORANGE_COLOR = 5;
    static constexpr int VIOLET_COLOR = 6;
    static constexpr int RANDOM_COLOR = 7;
    static constexpr int ANY_COLOR = 8;
    static constexpr int FIRST_NON_ABSTRACT_COLOR = 1;
    static constexpr int LAST_NON_ABSTRACT_COLOR = 6;

    static bool IsValidColor(int color) { return color >= RED_COLOR && color <= ANY_COLOR; }
};
