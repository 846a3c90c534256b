/*
 * Supplies the shared vanish effect with the mole's clouds and its own error text.
 */
#include "GamePlay/Items/MoleItem/VanishFX.h"

#include "GamePlay/Items/MoleItem/AwakenMole/AppearingClouds.h"

namespace Mole {

VanishFX::VanishFX()
    : AnimalVanishFX(std::make_shared<AppearingClouds>(), "(Mole)VanishFX::Vanish - called when is active")
{
}

}  // namespace Mole
