#pragma once

#include "GamePlay/LevelField/Boosters/ButterflyNet/ButterflyNetBase.h"

// The phone's net: aimed by taps, used by Start.
class ButterflyNetMob : public ButterflyNetBase {
public:
    ButterflyNetMob() : ButterflyNetBase(true) {}
};
