/*
 * Fills a table of shape priorities indexed by shape type and hands out its entries after a range
 * check. The values are the same for each level.
 */
#include "Common/LevelData/AllShapesConfig.h"

#include <cstddef>
#include <string>

#include "Common/Utils/UtilFunctions.h"

// Priorities are thus in place even before a level is read; the empty node is ignored.
AllShapesConfig::AllShapesConfig() { InitFromXML(pugi::xml_node()); }

void AllShapesConfig::InitFromXML(const pugi::xml_node&)
{
    auto set = [this](int type, int priority) { mConfigs[static_cast<size_t>(type)].Priority(priority); };
    set(ShapeType::THREE_V_LINE, 1);
    set(ShapeType::THREE_H_LINE, 1);
    set(ShapeType::FOUR_V_LINE, 2);
    set(ShapeType::FOUR_H_LINE, 2);
    set(ShapeType::FIVE_V_LINE, 3);
    set(ShapeType::FIVE_H_LINE, 3);
    // Relies on the four corner types having consecutive numbers, as the next loop does for the T
    // types.
    for (int t = ShapeType::G_LEFT_UP; t <= ShapeType::G_RIGHT_DOWN; ++t) set(t, 4);
    for (int t = ShapeType::T_DOWN; t <= ShapeType::T_LEFT; ++t) set(t, 5);
    set(ShapeType::CROSS, 6);
}

ShapeConfig& AllShapesConfig::GetShapeConfig(int shapeType)
{
    if (shapeType < ShapeType::FIRST_SHAPE_TYPE || shapeType > ShapeType::LAST_SHAPE_TYPE) {
        UtilFunctions::FatalError("AllShapesConfig::GetShapeConfig - wrong shape type: " + std::to_string(shapeType));
    }
    return mConfigs[static_cast<size_t>(shapeType)];
}

const ShapeConfig& AllShapesConfig::GetShapeConfig(int shapeType) const
{
    // Shares the range check; the other overload changes nothing itself, so the cast does not
    // break constness here.
    return const_cast<AllShapesConfig*>(this)->GetShapeConfig(shapeType);
}
