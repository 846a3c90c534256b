#pragma once

#include "GamePlay/LevelField/Boosters/Rake/RakeBase.h"

// The web's rake: aimed by the pointer, used by a click.
class RakeWeb : public RakeBase {
public:
    RakeWeb() : RakeBase(false) {}
};
