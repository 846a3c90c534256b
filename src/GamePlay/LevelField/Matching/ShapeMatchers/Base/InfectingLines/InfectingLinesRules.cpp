/*
 * Works out which cells of a matched shape shoot lines, and in which directions. The shape's first
 * cell is the anchor; each other cell is sorted by whether it shares the anchor's column or row,
 * and the shape type gives the directions for each group. Results go into the caller's table.
 */
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/InfectingLines/InfectingLinesRules.h"

#include "Common/Units/Direction.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/LevelField/Matching/Constants/ShapeType.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/InfectingLines/ShapeItemsInfectingLinesData.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeData.h"

namespace {

struct Shots {
    int column[2];  // directions of cells in the anchor's column
    int row[2];     // directions of cells in the anchor's row
};

// Column cells shoot sideways and row cells shoot up or down, so a line never runs along its own
// arm. UNKNOWN marks an unused slot. CROSS has no case and gets the default, both ways for both
// groups.
Shots ShotsOf(int type)
{
    constexpr int N = Direction::UNKNOWN, U = Direction::UP, D = Direction::DOWN, L = Direction::LEFT, R = Direction::RIGHT;
    switch (type) {
    case ShapeType::G_RIGHT_UP: return {{R, N}, {U, N}};
    case ShapeType::G_RIGHT_DOWN: return {{R, N}, {D, N}};
    case ShapeType::G_LEFT_UP: return {{L, N}, {U, N}};
    case ShapeType::G_LEFT_DOWN: return {{L, N}, {D, N}};
    case ShapeType::T_DOWN: return {{L, R}, {D, N}};
    case ShapeType::T_UP: return {{L, R}, {U, N}};
    case ShapeType::T_LEFT: return {{L, N}, {U, D}};
    case ShapeType::T_RIGHT: return {{R, N}, {U, D}};
    default: return {{L, R}, {U, D}};
    }
}

}  // namespace

void InfectingLinesRules::CheckShape(bool accepted, std::string_view className, int type)
{
    if (!accepted) UtilFunctions::FatalError(std::string(className) + "::GetItemsInfectingLinesData - wrong shape: " + std::to_string(type));
}

void InfectingLinesRules::FillEmpty(ShapeItemsInfectingLinesData& table) { table.Reset(); }

void InfectingLinesRules::FillAngular(ShapeData& shape, ShapeItemsInfectingLinesData& table, std::string_view className)
{
    table.Reset();
    const Shots shots = ShotsOf(shape.ShapeType());
    auto& cells = shape.GetIntCoordsVectorInstance();
    const IntPoint a = cells.GetElementRef(0);
    // Starts at 1 because the anchor lies on both arms and shoots nothing. With a G_RIGHT_UP
    // anchor at (3, 3), cell (3, 2) shoots right and (4, 3) shoots up.
    for (int i = 1; i < cells.Size(); ++i) {
        const IntPoint c = cells.GetElementRef(i);
        const int* directions = nullptr;
        if (c.x == a.x) {
            directions = shots.column;
        } else if (c.y == a.y) {
            directions = shots.row;
        } else {
            UtilFunctions::FatalError(std::string(className) + "::GetItemsInfectingLinesData - Invalid shape item");
        }
        // The cell must be listed before its lines, since a line for an unlisted cell is a fatal
        // error.
        table.AddInfectingItem(c.x, c.y);
        for (int d = 0; d < 2; ++d) {
            if (directions[d] != Direction::UNKNOWN) table.AddInfectingLineForInfectingItem(c.x, c.y, directions[d]);
        }
    }
}
