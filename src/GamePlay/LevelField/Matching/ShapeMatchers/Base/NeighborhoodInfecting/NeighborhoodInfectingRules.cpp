/*
 * Turns the cells of a matched shape into a table of the outside cells that each of them hits.
 * Both fills reset the table, register a cell as an infecting item and only then attach hits to
 * it, because the table looks the item up by position. Lines are walked by index, while angular
 * shapes are measured from the cell at index 0. Coordinates grow to the right and downwards.
 */
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/NeighborhoodInfecting/NeighborhoodInfectingRules.h"

#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/LevelField/Matching/Constants/ShapeType.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/NeighborhoodInfecting/ShapeItemsNeighborhoodInfectingData.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeData.h"

void NeighborhoodInfectingRules::CheckShape(bool accepted, std::string_view className, int type)
{
    if (!accepted) UtilFunctions::FatalError(std::string(className) + "::GetInfectingItemsData - wrong shape: " + std::to_string(type));
}

// Relies on the cells being stored in ascending order along the line, so that index 0 is the left
// or top end. For (2,4), (3,4), (4,4) each cell hits the one above and below, then (2,4) adds
// (1,4) and (4,4) adds (5,4), eight hits in all.
void NeighborhoodInfectingRules::FillLine(ShapeData& shape, ShapeItemsNeighborhoodInfectingData& table, int length)
{
    table.Reset();
    const int type = shape.ShapeType();
    // Every type other than these three is laid out as horizontal, so a new vertical line type has
    // to be added here.
    const bool vertical = type == ShapeType::THREE_V_LINE || type == ShapeType::FOUR_V_LINE || type == ShapeType::FIVE_V_LINE;
    auto& cells = shape.GetIntCoordsVectorInstance();
    for (int i = 0; i < length; ++i) {
        const IntPoint c = cells.GetElementRef(i);
        table.AddInfectingItem(c.x, c.y);
        if (vertical) {
            table.AddInfectedCellDataForInfectingItem(c.x, c.y, c.x - 1, c.y);
            table.AddInfectedCellDataForInfectingItem(c.x, c.y, c.x + 1, c.y);
            if (i == 0) table.AddInfectedCellDataForInfectingItem(c.x, c.y, c.x, c.y - 1);
            if (i == length - 1) table.AddInfectedCellDataForInfectingItem(c.x, c.y, c.x, c.y + 1);
        } else {
            table.AddInfectedCellDataForInfectingItem(c.x, c.y, c.x, c.y - 1);
            table.AddInfectedCellDataForInfectingItem(c.x, c.y, c.x, c.y + 1);
            if (i == 0) table.AddInfectedCellDataForInfectingItem(c.x, c.y, c.x - 1, c.y);
            if (i == length - 1) table.AddInfectedCellDataForInfectingItem(c.x, c.y, c.x + 1, c.y);
        }
    }
}

// Index 0 must be the cell where the arms meet, since arms are told apart by sharing its column or
// row. With G_RIGHT_UP, anchor (2,5) and cells (3,5), (4,5), (2,4), (2,3), the anchor hits (1,5)
// and (2,6), the right end hits (5,5) and the top end hits (2,2).
void NeighborhoodInfectingRules::FillAngular(ShapeData& shape, ShapeItemsNeighborhoodInfectingData& table)
{
    table.Reset();
    auto& cells = shape.GetIntCoordsVectorInstance();
    const IntPoint a = cells.GetElementRef(0);
    // The ends start at the anchor, so a direction without an arm still names the anchor after the
    // loop.
    IntPoint top = a, bottom = a, left = a, right = a;
    for (int i = 1; i < cells.Size(); ++i) {
        const IntPoint c = cells.GetElementRef(i);
        table.AddInfectingItem(c.x, c.y);
        // An arm cell in the anchor's column hits sideways; one in its row hits up and down. The
        // end caps wait until the whole arm has been seen.
        if (c.x == a.x) {
            table.AddInfectedCellDataForInfectingItem(c.x, c.y, c.x - 1, c.y);
            table.AddInfectedCellDataForInfectingItem(c.x, c.y, c.x + 1, c.y);
            if (c.y < top.y) top = c;
            if (c.y > bottom.y) bottom = c;
        } else if (c.y == a.y) {
            table.AddInfectedCellDataForInfectingItem(c.x, c.y, c.x, c.y - 1);
            table.AddInfectedCellDataForInfectingItem(c.x, c.y, c.x, c.y + 1);
            if (c.x < left.x) left = c;
            if (c.x > right.x) right = c;
        }
    }
    auto outward = [&](const IntPoint& end, int dx, int dy) { table.AddInfectedCellDataForInfectingItem(end.x, end.y, end.x + dx, end.y + dy); };
    auto anchor = [&](int dx, int dy) { table.AddInfectedCellDataForInfectingItem(a.x, a.y, a.x + dx, a.y + dy); };
    const int type = shape.ShapeType();
    // All four ends must have left the anchor by now: it has no record in a cross, and a hit added
    // for it would be a fatal error.
    if (ShapeType::IsCross(type)) {
        outward(right, 1, 0);
        outward(left, -1, 0);
        outward(top, 0, -1);
        outward(bottom, 0, 1);
        return;
    }
    // The anchor has to be registered before the switch, whose anchor calls look it up.
    table.AddInfectingItem(a.x, a.y);
    // Each case gives the anchor the sides that no arm covers and caps only the arms which that
    // orientation has.
    switch (type) {
    case ShapeType::G_RIGHT_UP: anchor(-1, 0), anchor(0, 1), outward(right, 1, 0), outward(top, 0, -1); break;
    case ShapeType::G_RIGHT_DOWN: anchor(-1, 0), anchor(0, -1), outward(right, 1, 0), outward(bottom, 0, 1); break;
    case ShapeType::G_LEFT_UP: anchor(1, 0), anchor(0, 1), outward(left, -1, 0), outward(top, 0, -1); break;
    case ShapeType::G_LEFT_DOWN: anchor(1, 0), anchor(0, -1), outward(left, -1, 0), outward(bottom, 0, 1); break;
    case ShapeType::T_LEFT: anchor(1, 0), outward(left, -1, 0), outward(top, 0, -1), outward(bottom, 0, 1); break;
    case ShapeType::T_RIGHT: anchor(-1, 0), outward(right, 1, 0), outward(top, 0, -1), outward(bottom, 0, 1); break;
    case ShapeType::T_UP: anchor(0, 1), outward(top, 0, -1), outward(right, 1, 0), outward(left, -1, 0); break;
    case ShapeType::T_DOWN: anchor(0, -1), outward(bottom, 0, 1), outward(right, 1, 0), outward(left, -1, 0); break;
    default: break;
    }
}
