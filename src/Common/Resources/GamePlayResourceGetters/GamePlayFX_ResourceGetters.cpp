/*
 * Builds the names of effect textures from item type, multiplier or frame number and fetches them
 * by those names. The static name builders serve both the getters and the full name list, so the
 * two cannot drift apart.
 */
#include "Common/Resources/GamePlayResourceGetters/GamePlayFX_ResourceGetters.h"

#include "Common/Items/Item.h"
#include "Common/Resources/GamePlayResourceGetters/ColourNames.h"
#include "Common/Utils/UtilFunctions.h"

// The berry type's offset from the first berry picks the colour word: FIRST_BERRY + 2 with
// multiplier 3 gives "MixedItemScoreGreen_3". The type is checked before it is used as an index,
// while the multiplier is appended as given.
std::string GamePlayFX_ResourceGetters::MixedItemScoreName(int type, int multiplier)
{
    if (!Item::IsBerryWithoutIce(type))
        UtilFunctions::FatalError("GamePlayFX_ResourceGetters::GetMixedItemScore - incorrect input");
    return std::string("MixedItemScore") + ColourNames::WORDS[static_cast<std::size_t>(type - Item::FIRST_BERRY)] + "_" +
        std::to_string(multiplier);
}

std::string GamePlayFX_ResourceGetters::BigMixedItemScoreName(int type)
{
    // Keeps the offset below from indexing outside the colour words.
    if (type < Item::FIRST_BIG_BERRY || type > Item::LAST_BIG_BERRY)
        UtilFunctions::FatalError("GamePlayFX_ResourceGetters::GetBigMixedItemScore - incorrect input");
    return std::string("BigMixedItemScore") + ColourNames::WORDS[static_cast<std::size_t>(type - Item::FIRST_BIG_BERRY)];
}

std::shared_ptr<engine::Texture> GamePlayFX_ResourceGetters::GetMixedItemScore_Texture(int type, int multiplier) const
{
    return Get(MixedItemScoreName(type, multiplier));
}

std::shared_ptr<engine::Texture> GamePlayFX_ResourceGetters::GetBigMixedItemScore_Texture(int type) const
{
    return Get(BigMixedItemScoreName(type));
}

std::shared_ptr<engine::Texture> GamePlayFX_ResourceGetters::GetPlusOneMultiplier_Texture(int n) const
{
    return Get("PlusOneMultiplier_" + std::to_string(n));
}

std::shared_ptr<engine::Texture> GamePlayFX_ResourceGetters::GetInfectedItemDots_Texture(int n) const
{
    return Get("infectedItemDots_" + std::to_string(n));
}

std::vector<std::string> GamePlayFX_ResourceGetters::AllTextureNames() const
{
    // Starts with the fixed names of the header's table; the numbered and coloured families that
    // have no entry there follow.
    std::vector<std::string> names = {GAMEPLAY_FX_TEXTURES(ZESTREL_TEXTURE_NAME)};
    // Six colours by five multipliers, 30 names, from "MixedItemScoreRed_0" to
    // "MixedItemScoreViolet_4".
    for (int colour = 0; colour < 6; ++colour)
        for (int multiplier = 0; multiplier <= 4; ++multiplier)
            names.push_back(MixedItemScoreName(Item::FIRST_BERRY + colour, multiplier));
    for (int colour = 0; colour < 6; ++colour)
        names.push_back(BigMixedItemScoreName(Item::FIRST_BIG_BERRY + colour));
    // The floating match scores take their digits by name from the main manager.
    for (const char* colour : {"red", "white", "green", "blue", "orange", "violet"})
        AddFrames(names, std::string("matchDigit_") + colour + "_", 0, 9);
    AddFrames(names, "PlusOneMultiplier_", 0, 1);
    AddFrames(names, "infectedItemDots_", 0, 2);
    return names;
}
