/*
 * Rates a collected score in stars and resets the moves and bonus mode when a level is built,
 * leaving the level number alone.
 */
#include "Common/GameOptions/GamePlayParameters.h"

#include "Common/Goals/GainScoreGoal.h"
#include "Common/Goals/GoalsData.h"
#include "Common/LevelData/LevelData.h"
#include "ZestrelGame.h"

int GamePlayParameters::StarsFor(double score, int oneStarScore, int twoStarScore, int threeStarScore)
{
    // The highest threshold goes first: with 1000, 2000 and 3000, a score of 2000 fails here and
    // earns 2.
    if (score >= threeStarScore)
        return 3;
    if (score >= twoStarScore)
        return 2;
    if (score >= oneStarScore)
        return 1;
    return 0;
}

int GamePlayParameters::StarsEarned() const
{
    const auto level = ZestrelGame::CurrentLevelDataInstance();
    // Without a level or a score goal there is nothing to rate.
    if (!level || !level->GoalsDataInstance() || !level->GoalsDataInstance()->GetGainScoreGoal())
        return 0;
    return StarsFor(level->GoalsDataInstance()->GetGainScoreGoal()->Collected(), level->OneStarScore(),
        level->TwoStarScore(), level->ThreeStarScore());
}

void GamePlayParameters::InitFromLevelData(const Common::LevelData::LevelData& level)
{
    mMovesLeft = 0;
    mBerryCatchingMode = false;
    mMovesLeft = level.Moves();
}
