#pragma once

#include "GamePlay/LevelField/BerryCatching/ThrownScoreImage.h"

namespace ItemsCatching {

// The score picture of one caught board berry, by colour and multiplier.
class ScoreText : public ThrownScoreImage {
public:
    ScoreText(int berryType, int multiplier);
    using ThrownScoreImage::ThrownScoreImage;
};

} // namespace ItemsCatching
