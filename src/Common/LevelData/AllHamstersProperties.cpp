/*
 * Reads which columns are hamster caves and which hamster colours are enabled, then answers
 * questions about both from two flag arrays. InitFromXML overwrites all flags, so nothing is left
 * from an earlier level.
 */
#include "Common/LevelData/AllHamstersProperties.h"

#include <cstddef>
#include <string>

#include "Common/Items/Item.h"
#include "Common/LevelData/XmlValues.h"
#include "Common/Utils/UtilFunctions.h"

namespace {

// In the order of the hamster codes, because IsHamsterEnabled uses the offset from FIRST_HAMSTER
// as the index.
constexpr std::array<const char*, 6> ENABLED_ELEMENTS = {"redHamsterEnabled", "whiteHamsterEnabled",
    "greenHamsterEnabled", "blueHamsterEnabled", "orangeHamsterEnabled", "violetHamsterEnabled"};

}  // namespace

void AllHamstersProperties::InitFromXML(const pugi::xml_node& level)
{
    pugi::xml_node root = XmlValues::Root(level);
    // Needed because the loop below may stop early, or not run at all without the element.
    mCaves.fill(false);
    if (pugi::xml_node caves = root.child("hamsterCaves")) {
        // Split at commas only; pieces past the eighth have no column and are ignored.
        std::string text = caves.text().get();
        size_t start = 0;
        for (int i = 0; i < CAVES_COUNT; ++i) {
            size_t comma = text.find(',', start);
            std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            // Any number but 0 marks a cave: "1,0,2" sets columns 0 and 2, and columns 3 to 7 stay
            // false.
            mCaves[static_cast<size_t>(i)] = XmlValues::ToInt(piece.c_str()) != 0;
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    for (size_t i = 0; i < ENABLED_ELEMENTS.size(); ++i) {
        mEnabled[i] = XmlValues::ElementInt(root, ENABLED_ELEMENTS[i]) != 0;
    }
}

bool AllHamstersProperties::IsColumnACave(int column) const
{
    // A wrong column is fatal, while IsHamsterEnabled simply answers false for a code that is no
    // hamster.
    if (column < 0 || column >= CAVES_COUNT) UtilFunctions::FatalError("AllHamstersProperties::IsColumnACave - wrong column");
    return mCaves[static_cast<size_t>(column)];
}

bool AllHamstersProperties::IsHamsterEnabled(int type) const
{
    if (type < Item::FIRST_HAMSTER || type > Item::LAST_HAMSTER) return false;
    // The second hamster code gives index 1, which is "whiteHamsterEnabled".
    return mEnabled[static_cast<size_t>(type - Item::FIRST_HAMSTER)];
}

void AllHamstersProperties::Delete()
{
    mCaves.fill(false);
    mEnabled.fill(false);
}
