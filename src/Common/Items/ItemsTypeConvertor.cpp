/*
 * Keeps one process-wide map from the ids used in level files to item codes, and looks ids up in
 * it. ReadXMLItemsType fills the map by item name and must run before any id but 0 can be
 * converted. An unknown id is a fatal error in both lookups, which differ only in how they treat
 * the random berries.
 */
#include "Common/Items/ItemsTypeConvertor.h"

#include <string>

#include "Common/Items/Item.h"
#include "Common/Items/ItemsOutsideName.h"
#include "Common/Items/ItemsProbability.h"
#include "Common/LevelData/XmlValues.h"
#include "Common/Utils/UtilFunctions.h"

std::unordered_map<int, int>& ItemsTypeConvertor::Map()
{
    // Built on the first call, so a lookup made before any table is read still finds id 0.
    static std::unordered_map<int, int> map{{0, Item::INVALID_ITEM}};
    return map;
}

void ItemsTypeConvertor::ReadXMLItemsType(const pugi::xml_node& table)
{
    pugi::xml_node root = XmlValues::Root(table);
    auto& map = Map();
    map.clear();
    for (int code = Item::FIRST_ITEM; code <= Item::LAST_ITEM; ++code) {
        const char* name = ItemsOutsideName::ItemOutsideName(code);
        if (name == nullptr) continue;
        pugi::xml_node element = root.child(name);
        if (!element) continue;
        // A later code with the same id wins.
        map[XmlValues::ToInt(element.text().get())] = code;
    }
    // Set after the loop, so that id 0 stays INVALID_ITEM even if the table gives 0 to some item.
    map[0] = Item::INVALID_ITEM;
}

int ItemsTypeConvertor::XMLTypeToNativeType(int id, const ItemsProbability& probability)
{
    auto& map = Map();
    auto it = map.find(id);
    if (it == map.end()) UtilFunctions::FatalError("ItemsTypeConvertor::XMLTypeToNativeType - unknown type: " + std::to_string(id));
    // Each call draws anew, so the same id can give different colours.
    if (it->second == Item::RANDOM_BERRY) return probability.GetRandomBerryType();
    if (it->second == Item::RANDOM_BERRY_ICE) return probability.GetRandomBerryIceType();
    return it->second;
}

int ItemsTypeConvertor::XMLTypeToNativeType_RAW(int id)
{
    auto& map = Map();
    auto it = map.find(id);
    if (it == map.end()) UtilFunctions::FatalError("ItemsTypeConvertor::XMLTypeToNativeType_RAW - unknown type: " + std::to_string(id));
    // The random codes come back as they are, without a draw.
    return it->second;
}
