/*
 * Picks the score picture for a berry type and multiplier, passing on a null texture when there
 * are no effect textures.
 */
#include "GamePlay/LevelField/BerryCatching/LevelItemsCatching/ScoreText.h"

#include "GamePlay/LevelField/BerryCatching/BonusModeContext.h"

namespace ItemsCatching {

ScoreText::ScoreText(int berryType, int multiplier)
    : ThrownScoreImage(BonusModeContext::FXTextures()
                           ? BonusModeContext::FXTextures()->GetMixedItemScore_Texture(berryType, multiplier)
                           : nullptr)
{
}

} // namespace ItemsCatching
