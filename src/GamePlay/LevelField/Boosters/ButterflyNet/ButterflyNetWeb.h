#pragma once

#include "GamePlay/LevelField/Boosters/ButterflyNet/ButterflyNetBase.h"

// The web's net: aimed by the pointer, used by a click.
class ButterflyNetWeb : public ButterflyNetBase {
public:
    ButterflyNetWeb() : ButterflyNetBase(false) {}
};
