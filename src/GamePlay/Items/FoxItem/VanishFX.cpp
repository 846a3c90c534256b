#include "GamePlay/Items/FoxItem/VanishFX.h"

#include "GamePlay/Items/FoxItem/AwakenFox/AppearingClouds.h"

namespace Fox {

VanishFX::VanishFX()
    : AnimalVanishFX(std::make_shared<AppearingClouds>(), "(Fox)VanishFX::Vanish - called when is active")
{
}

}  // namespace Fox
