/*
 * Decides which board cells a matched shape pushes and records the pushes in the caller's table.
 * For angular shapes the board is scanned and cells between the arms are pushed from the anchor;
 * for five-lines each line cell pushes outwards to both sides. Both paths share one helper that
 * computes the force and drops negligible ones.
 */
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ItemsDisplacement/ItemsDisplacementRules.h"

#include <cmath>

#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/LevelField/Matching/Constants/ShapeType.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ItemsDisplacement/ItemDisplacementForceCalculator.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ItemsDisplacement/ItemsDisplacementData.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeData.h"

namespace {

constexpr double MIN_FORCE = 0.01;

void AddItemDisplacementData(int fromX, int fromY, int x, int y, ItemsDisplacementData& table, double share)
{
    DisplacementForce force;
    ItemDisplacementForceCalculator::CalculateForce(fromX, fromY, x, y, force);
    // Zero pushes from cells out of range stop here and take no table slot. The test uses the full
    // force, before share scales it.
    if (std::abs(force.x) > MIN_FORCE || std::abs(force.y) > MIN_FORCE) table.AddItemDisplacementData(x, y, force.x * share, force.y * share);
}

// True only for cells off both the anchor's row and its column. With a T_DOWN anchor at (4, 2),
// cells (3, 3) and (6, 5) are in, while (4, 3) is out because it shares the column.
bool InRegion(int type, int x, int y, int ax, int ay)
{
    switch (type) {
    case ShapeType::G_RIGHT_UP: return x > ax && y < ay;
    case ShapeType::G_RIGHT_DOWN: return x > ax && y > ay;
    case ShapeType::G_LEFT_UP: return x < ax && y < ay;
    case ShapeType::G_LEFT_DOWN: return x < ax && y > ay;
    case ShapeType::T_DOWN: return x != ax && y > ay;
    case ShapeType::T_UP: return x != ax && y < ay;
    case ShapeType::T_LEFT: return x < ax && y != ay;
    case ShapeType::T_RIGHT: return x > ax && y != ay;
    case ShapeType::CROSS: return x != ax && y != ay;
    default: return false;
    }
}

}  // namespace

void ItemsDisplacementRules::CheckShape(bool accepted, std::string_view className, int type)
{
    if (!accepted) UtilFunctions::FatalError(std::string(className) + "::GetItemsDisplacementData - wrong shape: " + std::to_string(type));
}

void ItemsDisplacementRules::FillEmpty(ItemsDisplacementData& table) { table.Reset(); }

void ItemsDisplacementRules::FillAngular(ShapeData& shape, ItemsDisplacementData& table, int width, int height)
{
    table.Reset();
    const IntPoint a = shape.GetIntCoordsVectorInstance().GetElementRef(0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // One quadrant has 13 cells nearer than five, so a cross records at most 52 pushes,
            // within the table's 64.
            if (InRegion(shape.ShapeType(), x, y, a.x, a.y)) AddItemDisplacementData(a.x, a.y, x, y, table, 1);
        }
    }
}

void ItemsDisplacementRules::FillFiveLine(ShapeData& shape, ItemsDisplacementData& table, int width, int height)
{
    table.Reset();
    const bool vertical = shape.ShapeType() == ShapeType::FIVE_V_LINE;
    auto& cells = shape.GetIntCoordsVectorInstance();
    for (int i = 0; i < 5; ++i) {
        const IntPoint c = cells.GetElementRef(i);
        if (vertical) {
            // The walk runs to the board edge, but the force is zero from five cells on, so at
            // most four cells per side are recorded. The nearest gets 15 * 0.8 * 0.5 = 6.
            for (int x = c.x + 1; x < width; ++x) AddItemDisplacementData(c.x, c.y, x, c.y, table, 0.5);
            for (int x = c.x - 1; x >= 0; --x) AddItemDisplacementData(c.x, c.y, x, c.y, table, 0.5);
        } else {
            for (int y = c.y + 1; y < height; ++y) AddItemDisplacementData(c.x, c.y, c.x, y, table, 0.5);
            for (int y = c.y - 1; y >= 0; --y) AddItemDisplacementData(c.x, c.y, c.x, y, table, 0.5);
        }
    }
}
