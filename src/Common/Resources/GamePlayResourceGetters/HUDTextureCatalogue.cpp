/*
 * Builds the texture names of pattern items and goal pictures from a colour or an item type, with
 * the variant's ending set between the base name and the frame number.
 */
#include "Common/Resources/GamePlayResourceGetters/HUDTextureCatalogue.h"

#include "Common/Items/Item.h"
#include "Common/Resources/GamePlayResourceGetters/ColourNames.h"
#include "Common/Utils/UtilFunctions.h"

std::string HUDTextureCatalogue::PatternItemName(int colour) const
{
    // A negative colour is caught before the table is indexed and gets frame 6, the any-colour
    // picture.
    const int frame = colour < 0 ? 6 : ColourNames::HUD_FRAMES[static_cast<std::size_t>(colour)];
    return "patternGoalItems" + mEnding + "_" + std::to_string(frame);
}

std::string HUDTextureCatalogue::ItemTextureForGoalName(int type) const
{
    // With the ending "_Mob", honey gives "forGoalsItems_Mob_6"; fire has a picture of its own
    // without a frame number and returns early.
    int frame = -1;
    if (Item::IsBerryWithoutIce(type))
        frame = ColourNames::HUD_FRAMES[static_cast<std::size_t>(type - Item::FIRST_BERRY)];
    else if (type == Item::HONEY)
        frame = 6;
    else if (type == Item::ANY_HAMSTER)
        frame = 7;
    else if (type == Item::FLOWER)
        frame = 8;
    else if (type == Item::FIRE)
        return "fireForGoal" + mEnding;
    else
        UtilFunctions::FatalError(mClassName + "::GetItemTextureForGoal - texture no exist: " + std::to_string(type));
    return "forGoalsItems" + mEnding + "_" + std::to_string(frame);
}

void HUDTextureCatalogue::AddSharedNames(std::vector<std::string>& names) const
{
    // Starting at -1 takes in the any-colour frame, so seven pattern names are added.
    for (int colour = -1; colour < 6; ++colour)
        names.push_back(PatternItemName(colour));
    for (int type : {Item::FIRST_BERRY, Item::FIRST_BERRY + 1, Item::FIRST_BERRY + 2, Item::FIRST_BERRY + 3,
             Item::FIRST_BERRY + 4, Item::FIRST_BERRY + 5, Item::HONEY, Item::ANY_HAMSTER, Item::FLOWER, Item::FIRE})
        names.push_back(ItemTextureForGoalName(type));
}
