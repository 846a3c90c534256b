#include "Common/GameOptions/GamePlayParameters.h"

int GamePlayParameters::StarsFor(double score, int oneStarScore, int twoStarScore, int threeStarScore)
{
    if (score >= threeStarScore)
        return 3;
    if (score >= twoStarScore)
        return 2;
    if (score >= oneStarScore)
        return 1;
    return 0;
}
