#pragma once

#include "GamePlay/LevelField/Boosters/AnimalSpray/AnimalSprayBase.h"

// The web's spray: aimed by the pointer, used by a click.
class AnimalSprayWeb : public AnimalSprayBase {
public:
    AnimalSprayWeb() : AnimalSprayBase(false) {}
};
