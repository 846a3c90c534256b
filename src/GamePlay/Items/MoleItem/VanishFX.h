#pragma once

#include "GamePlay/Items/AnimalVanishFX.h"

namespace Mole {

// The mole going away under the spray, under its own clouds.
class VanishFX : public AnimalVanishFX {
public:
    VanishFX();
};

}  // namespace Mole
