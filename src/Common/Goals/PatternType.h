/*
 * Integer codes for the pattern kinds with a range check; the class only scopes the constants and
 * cannot be instantiated.
 */
#pragma once

// Pattern kinds of the pattern goal.
class PatternType {
public:
    PatternType() = delete;

    static constexpr int THREE_IN_LINE_PATTERN = 1;
    static constexpr int FOUR_IN_LINE_PATTERN = 2;
    static constexpr int FIVE_IN_LINE_PATTERN = 3;
    static constexpr int G_PATTERN = 4;
    static constexpr int T_PATTERN = 5;
    static constexpr int CROSS_PATTERN = 6;
    static constexpr int RANDOM_PATTERN = 7;
    static constexpr int UNKNOWN = 8;
    // Codes 1 to 6 are the concrete kinds; RANDOM_PATTERN, 7, lies outside this range.
    static constexpr int FIRST_NON_ABSTRACT_TYPE = 1;
    static constexpr int LAST_NON_ABSTRACT_TYPE = 6;

    // Accepts 1 to 7, so RANDOM_PATTERN passes while 0 and UNKNOWN do not.
    static bool IsValidType(int type) { return type >= THREE_IN_LINE_PATTERN && type <= RANDOM_PATTERN; }
};
