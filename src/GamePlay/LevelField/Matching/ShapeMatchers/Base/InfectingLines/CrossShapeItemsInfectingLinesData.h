/*
 * Fills the line table for a cross: the type is checked first, then FillAngular gives each cell
 * after the first two lines, left and right in the anchor's column, up and down in its row.
 */
#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/Matching/Constants/ShapeType.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/InfectingLines/InfectingLinesRules.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeData.h"

class CrossShapeItemsInfectingLinesData : public IDeleteable {
public:
    void GetItemsInfectingLinesData(ShapeData& shape, ShapeItemsInfectingLinesData& table) const
    {
        InfectingLinesRules::CheckShape(ShapeType::IsCross(shape.ShapeType()), "CrossShapeItemsInfectingLinesData", shape.ShapeType());
        InfectingLinesRules::FillAngular(shape, table, "CrossShapeItemsInfectingLinesData");
    }
    void Delete() override {}
};
