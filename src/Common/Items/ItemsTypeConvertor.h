#pragma once

#include <unordered_map>

#include <pugixml.hpp>

class ItemsProbability;

// Turns the item ids of level files into item codes, by the item-type table read once
// at start-up.
class ItemsTypeConvertor {
public:
    ItemsTypeConvertor() = delete;

    // Takes the parsed table (document or its ItemsType element); replaces any earlier map.
    static void ReadXMLItemsType(const pugi::xml_node& table);
    // The random-berry ids draw a colour from the given weights.
    static int XMLTypeToNativeType(int id, const ItemsProbability& probability);
    static int XMLTypeToNativeType_RAW(int id);
    // Whether a table with any entry has been read; id 0 is always there.
    static bool HasTable() { return Map().size() > 1; }

private:
    static std::unordered_map<int, int>& Map();
};
