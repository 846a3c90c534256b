/*
 * Fills the push table for G shapes after checking the type. Only the quadrant between the two
 * arms is pushed: for G_RIGHT_UP, the cells with larger x and smaller y than the anchor that are
 * less than five cells away.
 */
#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/Matching/Constants/ShapeType.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ItemsDisplacement/ItemsDisplacementRules.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeData.h"

class GShapeItemsDisplacementData : public IDeleteable {
public:
    GShapeItemsDisplacementData(int width, int height) : mWidth(width), mHeight(height) {}

    void GetItemsDisplacementData(ShapeData& shape, ItemsDisplacementData& table) const
    {
        ItemsDisplacementRules::CheckShape(ShapeType::IsG(shape.ShapeType()), "GShapeItemsDisplacementData", shape.ShapeType());
        ItemsDisplacementRules::FillAngular(shape, table, mWidth, mHeight);
    }
    void Delete() override {}

private:
    int mWidth;
    int mHeight;
};
