#pragma once

#include "GamePlay/Items/BurrowClouds.h"

namespace Mole {

// The clouds over the mole's burrow when it comes out or goes away.
class AppearingClouds : public BurrowClouds {
public:
    AppearingClouds() : BurrowClouds("mole") {}
};

}  // namespace Mole
