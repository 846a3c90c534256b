/*
 * Picks the score texture for a big berry type, or passes null when there are no FX textures.
 */
#include "GamePlay/LevelField/BerryCatching/MovesLeftBonusItems/OneMoveBonus/ScoreText.h"

#include "GamePlay/LevelField/BerryCatching/BonusModeContext.h"

namespace MoveBonus {

ScoreText::ScoreText(int bigBerryType)
    : ThrownScoreImage(BonusModeContext::FXTextures() ? BonusModeContext::FXTextures()->GetBigMixedItemScore_Texture(bigBerryType)
                                                      : nullptr)
{
}

} // namespace MoveBonus
