#pragma once

#include "GamePlay/LevelField/Boosters/Seeds/SeedsBase.h"

// The web's seeds: the shared wave, nothing of its own.
class SeedsWeb : public SeedsBase {};
