#pragma once

#include "GamePlay/LevelField/Boosters/Seeds/SeedsBase.h"

// The phone's seeds: the shared wave, nothing of its own.
class SeedsMob : public SeedsBase {};
