/*
 * Fills the line table for T shapes after checking the type. One group of cells shoots both ways
 * and the other one way: in T_DOWN, column cells shoot left and right, row cells only down.
 */
#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/Matching/Constants/ShapeType.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/InfectingLines/InfectingLinesRules.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeData.h"

class TShapeItemsInfectingLinesData : public IDeleteable {
public:
    void GetItemsInfectingLinesData(ShapeData& shape, ShapeItemsInfectingLinesData& table) const
    {
        InfectingLinesRules::CheckShape(ShapeType::IsT(shape.ShapeType()), "TShapeItemsInfectingLinesData", shape.ShapeType());
        InfectingLinesRules::FillAngular(shape, table, "TShapeItemsInfectingLinesData");
    }
    void Delete() override {}
};
