#pragma once

#include <utility>

// In-place quicksort with the middle entry as pivot and a three-way comparator (negative:
// first goes first). Not stable: callers see equal keys in the order this scheme leaves
// them, so the scheme itself must not change.
class QuickSort {
public:
    // Sorts entries 0 .. n - 1; entries from n on are untouched.
    template <class List, class Cmp>
    void SortAll(List& list, int n, Cmp cmp)
    {
        if (n < 2) {
            return;
        }
        SortRange(list, 0, n - 1, cmp);
    }

private:
    template <class List, class Cmp>
    static void SortRange(List& list, int lo, int hi, Cmp& cmp)
    {
        int i = lo;
        int j = hi;
        // A copy: exchanges below must not change the pivot.
        const auto pivot = list[(lo + hi) / 2];
        while (i <= j) {
            while (cmp(list[i], pivot) < 0) {
                ++i;
            }
            while (cmp(list[j], pivot) > 0) {
                --j;
            }
            if (i <= j) {
                using std::swap;
                swap(list[i], list[j]);
                ++i;
                --j;
            }
        }
        if (lo < j) {
            SortRange(list, lo, j, cmp);
        }
        if (i < hi) {
            SortRange(list, i, hi, cmp);
        }
    }
};
