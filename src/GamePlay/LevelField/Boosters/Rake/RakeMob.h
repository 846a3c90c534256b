#pragma once

#include "GamePlay/LevelField/Boosters/Rake/RakeBase.h"

// The phone's rake: aimed by taps, used by Start.
class RakeMob : public RakeBase {
public:
    RakeMob() : RakeBase(true) {}
};
