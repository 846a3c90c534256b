/*
 * Gives the text name of an item code by a bounds-checked lookup in a fixed table.
 */
#include "Common/Items/ItemsOutsideName.h"

#include <array>
#include <cstddef>

#include "Common/Items/Item.h"

namespace {

// The position is the item code, so a new name must go at its code's place: "redBerry" sits at 1,
// "honeycomb" at 19, "randomBerryWeeds" at 39.
constexpr std::array<const char*, Item::LAST_ITEM + 1> NAMES = {
    nullptr,
    "redBerry", "whiteBerry", "greenBerry", "blueBerry", "orangeBerry", "violetBerry",
    "bigRedBerry", "bigWhiteBerry", "bigGreenBerry", "bigBlueBerry", "bigOrangeBerry", "bigVioletBerry",
    "redBerryWeeds", "whiteBerryWeeds", "greenBerryWeeds", "blueBerryWeeds", "orangeBerryWeeds", "violetBerryWeeds",
    "honeycomb", "beehive", "honey", "hamster",
    "redHamster", "whiteHamster", "greenHamster", "blueHamster", "orangeHamster", "violetHamster",
    "levelGap", "empty", "fallDownPriorityRetainer",
    "flower", "thorn", "wall", "fire", "mole", "fox",
    "randomBerry", "randomBerryWeeds",
};

}  // namespace

const char* ItemsOutsideName::ItemOutsideName(int type)
{
    // Tested before the cast, which would turn a negative code into a huge index.
    if (type < Item::FIRST_ITEM || type > Item::LAST_ITEM) return nullptr;
    return NAMES[static_cast<std::size_t>(type)];
}
