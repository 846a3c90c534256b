#pragma once

#include "GamePlay/Items/BurrowClouds.h"

namespace Fox {

// The clouds over the fox's burrow when it comes out or goes away.
class AppearingClouds : public BurrowClouds {
public:
    AppearingClouds() : BurrowClouds("fox") {}
};

}  // namespace Fox
