#pragma once

#include <array>

// Constant tables for the Bezier weights.
class PrecalculatedValues {
public:
    PrecalculatedValues() = delete;

    static constexpr int SIZE = 21;

    // Row k, column n holds C(n, k); -1 where k > n. Note the order: lower number first.
    static constexpr std::array<std::array<int, SIZE>, SIZE> BinomialCoefficient = [] {
        std::array<std::array<int, SIZE>, SIZE> table{};
        for (int n = 0; n < SIZE; ++n) {
            for (int k = 0; k < SIZE; ++k) {
                if (k > n) {
                    table[k][n] = -1;
                } else if (k == 0 || k == n) {
                    table[k][n] = 1;
                } else {
                    table[k][n] = table[k - 1][n - 1] + table[k][n - 1];
                }
            }
        }
        return table;
    }();

    // 0! to 20!, exact as 64-bit reals.
    static constexpr std::array<double, SIZE> Factorial = [] {
        std::array<double, SIZE> table{};
        table[0] = 1;
        for (int i = 1; i < SIZE; ++i) {
            table[i] = table[i - 1] * i;
        }
        return table;
    }();
};
