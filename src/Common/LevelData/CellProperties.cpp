/*
 * Reads one entry of a per-cell list into its record: first the cell, then the values of that kind
 * of item. Values out of range stop the reading with a fatal error, so a record that was read
 * through holds usable numbers.
 */
#include "Common/LevelData/CellProperties.h"

#include <string>

#include "Common/LevelData/XmlValues.h"
#include "Common/Units/Direction.h"
#include "Common/Utils/UtilFunctions.h"

void CellProperties::InitCell(const pugi::xml_node& entry)
{
    // Not compared with the board size here, which the entry does not know.
    mLevelX = XmlValues::AttributeInt(entry, "x");
    mLevelY = XmlValues::AttributeInt(entry, "y");
}

void WallProperties::Init(const pugi::xml_node& entry)
{
    InitCell(entry);
    mLayers = XmlValues::AttributeInt(entry, "layers");
    // 1 to 3 layers pass; 0 and 4 are refused.
    if (mLayers < 1 || mLayers > MAX_LAYERS) UtilFunctions::FatalError("WallProperties::Init - Wrong layers count: " + std::to_string(mLayers));
}

void FireProperties::Init(const pugi::xml_node& entry)
{
    InitCell(entry);
    mLayer = XmlValues::AttributeInt(entry, "layers");
    // Tested before the counter is read, so an entry with both values wrong reports the layers.
    if (mLayer < 1 || mLayer > MAX_LAYERS) UtilFunctions::FatalError("FireProperties::Init - Wrong layer count: " + std::to_string(mLayer));
    mCounter = XmlValues::AttributeInt(entry, "counter");
    if (mCounter < 1) UtilFunctions::FatalError("FireProperties::Init - Wrong counter count: " + std::to_string(mCounter));
}

// A counter below 1 would show -1 and never reach zero: refused like a fire counter.
void MoleProperties::Init(const pugi::xml_node& entry)
{
    InitCell(entry);
    mCounter = XmlValues::AttributeInt(entry, "counter");
    if (mCounter < 1) UtilFunctions::FatalError("MoleProperties::Init - Wrong counter count: " + std::to_string(mCounter));
}

void FoxProperties::Init(const pugi::xml_node& entry)
{
    InitCell(entry);
    const int direction = XmlValues::AttributeInt(entry, "direction");
    // 0 has no sign and so names no side.
    if (direction == 0) UtilFunctions::FatalError("Wrong fox direction");
    // Only the sign counts: -5 turns left, 2 turns right.
    mDirection = direction < 0 ? Direction::LEFT : Direction::RIGHT;
    mCounter = XmlValues::AttributeInt(entry, "counter");
    if (mCounter < 1) UtilFunctions::FatalError("FoxProperties::Init - Wrong counter count: " + std::to_string(mCounter));
}
