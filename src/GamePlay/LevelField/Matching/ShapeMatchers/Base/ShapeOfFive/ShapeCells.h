/*
 * Tells whether a board cell belongs to a shape by comparing it with the shape's cells in turn; an
 * empty shape contains nothing.
 */
#pragma once

#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeData.h"

// Membership of a cell in a shape.
class ShapeCells {
public:
    ShapeCells() = delete;

    static bool Contains(ShapeData& shape, int x, int y)
    {
        auto& cells = shape.GetIntCoordsVectorInstance();
        for (int i = 0; i < cells.Size(); ++i) {
            if (cells.GetElementRef(i).x == x && cells.GetElementRef(i).y == y) return true;
        }
        return false;
    }
};
