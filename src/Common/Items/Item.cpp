/*
 * Colour conversions and match rules behind Item. Berries, iced berries and hamsters are mapped to
 * a shared colour index so that codes from different ranges can be compared, while honeycombs and
 * beehives match only their own code.
 */
#include "Common/Items/Item.h"

#include <string>

#include "Common/Utils/UtilFunctions.h"

namespace {

// Colour index 0..5 of a berry or hamster; ANY_HAMSTER has -1; other codes -2.
int ColourIndex(int t)
{
    if (Item::IsBerryWithoutIce(t)) return t - Item::FIRST_BERRY;
    if (Item::IsBerryWithIce(t)) return t - Item::FIRST_BERRY_ICE;
    // ANY_HAMSTER lies one below FIRST_HAMSTER, so 22 - 23 gives its -1 without a separate case.
    if (Item::IsHamster(t)) return t - Item::FIRST_HAMSTER;
    return -2;
}

}  // namespace

int Item::GetGenericBerryType(int type)
{
    if (IsBerryWithoutIce(type)) return type;
    // Iced berry 15 becomes 1 + (15 - 13) = 3.
    if (IsBerryWithIce(type)) return FIRST_BERRY + (type - FIRST_BERRY_ICE);
    UtilFunctions::FatalError("Item::GetGenericBerryType - is not berry");
}

int Item::GetBerryTypeByHamster(int type)
{
    if (!IsHamster(type)) UtilFunctions::FatalError("Item::GetBerryTypeByHamster - is not hamster: " + std::to_string(type));
    // Hamster 25 becomes 1 + (25 - 23) = 3.
    return type == ANY_HAMSTER ? INVALID_ITEM : FIRST_BERRY + (type - FIRST_HAMSTER);
}

int Item::GetBerryTypeByHamster() const
{
    if (!IsHamster(mType)) UtilFunctions::FatalError("Item::GetBerryTypeByHamster: is not hamster: " + std::to_string(mType));
    return mType == ANY_HAMSTER ? INVALID_ITEM : FIRST_BERRY + (mType - FIRST_HAMSTER);
}

bool Item::TwoItemsMatchWithEachOther(int a, int b)
{
    int ca = ColourIndex(a);
    int cb = ColourIndex(b);
    // Berry 3, iced berry 15 and hamster 25 all have index 2 and match. ANY_HAMSTER matches only
    // another ANY_HAMSTER here, not a coloured piece.
    if (ca > -2 && cb > -2) return ca == cb;
    return a == b && (a == HONEYCOMB || a == BEEHIVE);
}

bool Item::ThreeItemsMatchWithEachOther(int a, int b, int c)
{
    int ca = ColourIndex(a);
    int cb = ColourIndex(b);
    int cc = ColourIndex(c);
    if (ca > -2 && cb > -2 && cc > -2) return ca == cb && cb == cc;
    return a == b && b == c && (a == HONEYCOMB || a == BEEHIVE);
}
