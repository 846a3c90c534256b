#include "Common/Resources/PopupsResources.h"

#include "Common/Items/Item.h"
#include "Common/Resources/GamePlayResourceGetters/ColourNames.h"
#include "Common/Utils/UtilFunctions.h"

std::string PopupsResources::ItemTextureNameForPopups(int type)
{
    if (Item::IsBerryWithoutIce(type))
        return std::string("berry") + ColourNames::WORDS[static_cast<std::size_t>(type - Item::FIRST_BERRY)] + "_goal";
    if (type == Item::ANY_HAMSTER)
        return "hamster_goal";
    if (type == Item::FLOWER)
        return "flower_goal";
    if (type == Item::HONEY)
        return "honey_goal";
    UtilFunctions::FatalError("texture not exist: " + std::to_string(type));
}
