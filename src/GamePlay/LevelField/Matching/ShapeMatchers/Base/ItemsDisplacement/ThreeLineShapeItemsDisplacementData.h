/*
 * Checks that the shape is a line of three, then has the shared displacement rules fill the table
 * as empty. The shape's cells are not read, so position and orientation make no difference.
 */
#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/Matching/Constants/ShapeType.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ItemsDisplacement/ItemsDisplacementRules.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeData.h"

class ThreeLineShapeItemsDisplacementData : public IDeleteable {
public:
    void GetItemsDisplacementData(ShapeData& shape, ItemsDisplacementData& table) const
    {
        ItemsDisplacementRules::CheckShape(ShapeType::IsThreeLine(shape.ShapeType()), "ThreeLineShapeItemsDisplacementData", shape.ShapeType());
        ItemsDisplacementRules::FillEmpty(table);
    }
    void Delete() override {}
};
