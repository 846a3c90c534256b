/*
 * Fills the push table for a cross: after the type check, FillAngular pushes cells in the four
 * quadrants off the anchor's row and column. The board size is needed because the whole board is
 * scanned, not just the cells of the shape.
 */
#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/Matching/Constants/ShapeType.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ItemsDisplacement/ItemsDisplacementRules.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeData.h"

// Its fatal text names the neighbour-hit class: a data contract kept as it stands.
class CrossShapeItemsDisplacementData : public IDeleteable {
public:
    CrossShapeItemsDisplacementData(int width, int height) : mWidth(width), mHeight(height) {}

    void GetItemsDisplacementData(ShapeData& shape, ItemsDisplacementData& table) const
    {
        ItemsDisplacementRules::CheckShape(ShapeType::IsCross(shape.ShapeType()), "CrossShapeItemsNeighborhoodInfectingData", shape.ShapeType());
        ItemsDisplacementRules::FillAngular(shape, table, mWidth, mHeight);
    }
    void Delete() override {}

private:
    int mWidth;
    int mHeight;
};
