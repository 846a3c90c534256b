/*
 * Numbers the match shapes as plain integers and groups the oriented ones into families through
 * static tests. The values carry meaning: their order is the order of trial, and some tests
 * compare ranges, so renumbering affects both.
 */
#pragma once

// Shape kinds. The oriented types 2..16 are what recognition finds, tried in ascending
// value; the kinds 17..22 only key the shape matchers.
class ShapeType {
public:
    ShapeType() = delete;

    static constexpr int UNKNOWN = 1;
    // This and LAST_SHAPE_TYPE repeat the values of the first and last oriented types; a type
    // added at either end must move its bound too.
    static constexpr int FIRST_SHAPE_TYPE = 2;
    static constexpr int THREE_V_LINE = 2;
    static constexpr int THREE_H_LINE = 3;
    static constexpr int FOUR_V_LINE = 4;
    static constexpr int FOUR_H_LINE = 5;
    static constexpr int FIVE_V_LINE = 6;
    static constexpr int FIVE_H_LINE = 7;
    static constexpr int G_LEFT_UP = 8;
    static constexpr int G_RIGHT_UP = 9;
    static constexpr int G_LEFT_DOWN = 10;
    static constexpr int G_RIGHT_DOWN = 11;
    static constexpr int T_DOWN = 12;
    static constexpr int T_RIGHT = 13;
    static constexpr int T_UP = 14;
    static constexpr int T_LEFT = 15;
    static constexpr int CROSS = 16;
    static constexpr int LAST_SHAPE_TYPE = 16;
    // The family tests below reject these kinds: IsThreeLine(17) is false, while IsThreeLine(2) is
    // true.
    static constexpr int THREE_LINE = 17;
    static constexpr int FOUR_LINE = 18;
    static constexpr int FIVE_LINE = 19;
    static constexpr int G_SHAPED = 20;
    static constexpr int T_SHAPED = 21;
    static constexpr int CROSS_SHAPED = 22;

    static bool IsThreeLine(int t) { return t == THREE_V_LINE || t == THREE_H_LINE; }
    static bool IsFourLine(int t) { return t == FOUR_V_LINE || t == FOUR_H_LINE; }
    static bool IsFiveLine(int t) { return t == FIVE_V_LINE || t == FIVE_H_LINE; }
    // Relies on the four G types being contiguous, 8 to 11; IsT does the same with 12 to 15. A new
    // value placed inside a range would be taken for that family.
    static bool IsG(int t) { return t >= G_LEFT_UP && t <= G_RIGHT_DOWN; }
    static bool IsT(int t) { return t >= T_DOWN && t <= T_LEFT; }
    static bool IsCross(int t) { return t == CROSS; }
};
