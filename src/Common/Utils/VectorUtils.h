#pragma once

#include <cmath>
#include <utility>
#include <vector>

#include "Common/Utils/RandomSource.h"

// Routines on lists of any kind (std::vector, std::array, ...).
class VectorUtils {
public:
    VectorUtils() = delete;

    // Resets entries 0 .. n - 1 to an empty value, releasing what they held; the length
    // stays.
    template <class List>
    static void NullifyVector(List& list, int n)
    {
        for (int i = 0; i < n; ++i) {
            list[i] = typename List::value_type{};
        }
    }

    template <class List>
    static std::vector<typename List::value_type> VectorToArray(const List& list)
    {
        return std::vector<typename List::value_type>(list.begin(), list.end());
    }

    // Shuffles entries 0 .. n - 1 in place from the last down to 1, exchanging entry i
    // with entry round(r * i), halves upwards. The ends are drawn half as often as the
    // inner indexes; every random choice of the game goes through this rule.
    template <class List>
    static void Shuffle(List& list, int n)
    {
        for (int i = n - 1; i >= 1; --i) {
            const int j = static_cast<int>(std::floor(RandomSource::Next() * i + 0.5));
            if (j != i) {
                using std::swap;
                swap(list[i], list[j]);
            }
        }
    }
};
