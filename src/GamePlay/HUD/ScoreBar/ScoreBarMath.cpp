/*
 * Copies the running level's score, maximum and star thresholds into a plain value, so a caller
 * has to ask again after the score changes.
 */
#include "GamePlay/HUD/ScoreBar/ScoreBarMath.h"

#include "Common/Goals/GainScoreGoal.h"
#include "Common/Goals/GoalsData.h"
#include "Common/LevelData/LevelData.h"
#include "ZestrelGame.h"

ScoreBarMath ScoreBarMath::FromCurrentLevel()
{
    ScoreBarMath math;
    const auto level = ZestrelGame::CurrentLevelDataInstance();
    if (!level)
        return math;
    math.maxScore = level->MaxLevelScore();
    math.thresholds = {level->OneStarScore(), level->TwoStarScore(), level->ThreeStarScore()};
    // A level without a score goal keeps score 0.
    if (const auto goals = level->GoalsDataInstance())
        if (const auto scoreGoal = goals->GetGainScoreGoal())
            math.score = scoreGoal->Collected();
    return math;
}
