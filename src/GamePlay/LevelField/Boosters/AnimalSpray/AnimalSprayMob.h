#pragma once

#include "GamePlay/LevelField/Boosters/AnimalSpray/AnimalSprayBase.h"

// The phone's spray: aimed by taps, used by Start.
class AnimalSprayMob : public AnimalSprayBase {
public:
    AnimalSprayMob() : AnimalSprayBase(true) {}
};
