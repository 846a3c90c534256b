#pragma once

#include <array>

// The numbers both score bars draw from: the score, the level's maximum and its three
// star thresholds. A maximum of 0 or less (a level file without one) gives an empty bar
// without marks rather than a division by zero.
struct ScoreBarMath {
    int score = 0;
    int maxScore = 0;
    std::array<int, 3> thresholds{};

    // The level being played, or all zero without one.
    static ScoreBarMath FromCurrentLevel();

    bool HasScale() const { return maxScore > 0; }
    // The score as far as the bar can show it.
    int GetOutsideScore() const { return HasScale() ? (score < maxScore ? score : maxScore) : 0; }
    // How full the bar is, 0 to 1.
    double GetOutsidePercents() const { return HasScale() ? static_cast<double>(GetOutsideScore()) / maxScore : 0.0; }
    // The y of star n's mark (0-based) on a fill of length L whose top end is at top.
    // Not clamped: a threshold above the maximum lies beyond the top end.
    double MarkY(int n, double top, double length) const
    {
        if (!HasScale())
            return top + length;
        return top + length * (1.0 - static_cast<double>(thresholds[static_cast<std::size_t>(n)]) / maxScore);
    }
    // Whether star n lights when the capped score goes from before to now.
    bool Crossed(int n, int before, int now) const
    {
        const int threshold = thresholds[static_cast<std::size_t>(n)];
        return before < threshold && now >= threshold;
    }
};
