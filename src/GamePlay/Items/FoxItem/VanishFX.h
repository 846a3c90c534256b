#pragma once

#include "GamePlay/Items/AnimalVanishFX.h"

namespace Fox {

// The fox going away under the spray, under its own clouds.
class VanishFX : public AnimalVanishFX {
public:
    VanishFX();
};

}  // namespace Fox
