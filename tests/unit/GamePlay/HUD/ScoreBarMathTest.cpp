#include "GamePlay/HUD/ScoreBar/ScoreBarMath.h"

#include <gtest/gtest.h>

namespace {

ScoreBarMath Bar(int score, int max, int one, int two, int three)
{
    ScoreBarMath math;
    math.score = score;
    math.maxScore = max;
    math.thresholds = {one, two, three};
    return math;
}

TEST(ScoreBarMath, CapsTheScoreAndFillsByTheMaximum)
{
    struct Case {
        int score, max, capped;
        double fraction;
    };
    for (const Case c : {Case{0, 4000, 0, 0.0}, Case{1000, 4000, 1000, 0.25}, Case{4000, 4000, 4000, 1.0},
             Case{9000, 4000, 4000, 1.0}, Case{500, 0, 0, 0.0}, Case{500, -10, 0, 0.0}}) {
        const ScoreBarMath math = Bar(c.score, c.max, 1000, 2000, 3000);
        EXPECT_EQ(math.GetOutsideScore(), c.capped) << c.score << "/" << c.max;
        EXPECT_DOUBLE_EQ(math.GetOutsidePercents(), c.fraction) << c.score << "/" << c.max;
    }
}

TEST(ScoreBarMath, MarksStandAtTheirShareOfTheFillFromItsTopEnd)
{
    const ScoreBarMath math = Bar(0, 4000, 1000, 4000, 5000);
    // 7.5 + L (1 - Tn / Max) with L = 100.
    EXPECT_DOUBLE_EQ(math.MarkY(0, 7.5, 100), 82.5);
    EXPECT_DOUBLE_EQ(math.MarkY(1, 7.5, 100), 7.5);
    // Not clamped: a threshold beyond the maximum lies beyond the top end.
    EXPECT_DOUBLE_EQ(math.MarkY(2, 7.5, 100), -17.5);
    // Without a maximum every mark rests at the bottom end rather than dividing by zero.
    EXPECT_DOUBLE_EQ(Bar(0, 0, 1000, 2000, 3000).MarkY(2, 7.5, 100), 107.5);
}

TEST(ScoreBarMath, AStarLightsOnceWhenTheCappedScoreReachesItsThreshold)
{
    const ScoreBarMath math = Bar(0, 4000, 1000, 2000, 0);
    EXPECT_TRUE(math.Crossed(0, 0, 1000));
    EXPECT_FALSE(math.Crossed(0, 999 + 1, 1500));
    EXPECT_FALSE(math.Crossed(0, 0, 999));
    EXPECT_TRUE(math.Crossed(1, 500, 4000));
    // The remembered score starts at 0, so a threshold of 0 never crosses.
    EXPECT_FALSE(math.Crossed(2, 0, 4000));
}

} // namespace
