#pragma once

#include "GamePlay/LevelField/BerryCatching/ThrownScoreImage.h"

namespace MoveBonus {

// The score picture of one caught big berry, by colour.
class ScoreText : public ThrownScoreImage {
public:
    explicit ScoreText(int bigBerryType);
    using ThrownScoreImage::ThrownScoreImage;
};

} // namespace MoveBonus
