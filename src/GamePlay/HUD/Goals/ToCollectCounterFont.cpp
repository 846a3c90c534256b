/*
 * Loads ten digit textures for each berry colour and builds number displays from them. The
 * constructor fills the lists by item type, and GetNewRasterDigitText picks the list for the type
 * asked for.
 */
#include "GamePlay/HUD/Goals/ToCollectCounterFont.h"

#include "Common/Items/Item.h"
#include "Common/Utils/RasterDigitText.h"
#include "Common/Utils/UtilFunctions.h"

namespace {

// The order must follow the berry types from Item::FIRST_BERRY on, since DigitsPrefix takes the
// type's distance from it as the index.
constexpr const char* COLOURS[] = {"red", "white", "green", "blue", "orange", "violet"};

}  // namespace

ToCollectCounterFont::ToCollectCounterFont(bool mobile)
{
    for (int type = Item::FIRST_BERRY; type <= Item::LAST_BERRY; ++type)
        mDigitsTextures[static_cast<size_t>(type)] = UtilFunctions::GetTexturesVectorFromResources(0, 9, DigitsPrefix(type, mobile));
}

// There is no range check, so itemType must be one of the berry types. FIRST_BERRY on mobile gives
// "goalDigit_red_Mob_".
std::string ToCollectCounterFont::DigitsPrefix(int itemType, bool mobile)
{
    return std::string("goalDigit_") + COLOURS[itemType - Item::FIRST_BERRY] + (mobile ? "_Mob_" : "_Web_");
}

std::shared_ptr<RasterDigitText> ToCollectCounterFont::GetNewRasterDigitText(int itemType) const
{
    // The type test comes first, so a wrong type never reaches the array index. After Delete the
    // lists are empty and every request is fatal.
    if (!Item::IsBerryWithoutIce(itemType) || mDigitsTextures[static_cast<size_t>(itemType)].empty())
        UtilFunctions::FatalError("ToCollectCounterFont::GetNewRasterDigitText - wrong type");
    auto text = std::make_shared<RasterDigitText>(mDigitsTextures[static_cast<size_t>(itemType)]);
    text->setTouchable(false);
    return text;
}

void ToCollectCounterFont::Delete()
{
    for (auto& list : mDigitsTextures) list.clear();
}
