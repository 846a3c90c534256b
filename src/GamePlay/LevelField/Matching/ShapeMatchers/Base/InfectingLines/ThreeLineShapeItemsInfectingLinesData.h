/*
 * Handles three-in-a-row shapes, which shoot no lines: the type is checked, then the table is
 * emptied so that lines from an earlier shape can't be read as this one's.
 */
#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/Matching/Constants/ShapeType.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/InfectingLines/InfectingLinesRules.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeData.h"

class ThreeLineShapeItemsInfectingLinesData : public IDeleteable {
public:
    void GetItemsInfectingLinesData(ShapeData& shape, ShapeItemsInfectingLinesData& table) const
    {
        InfectingLinesRules::CheckShape(ShapeType::IsThreeLine(shape.ShapeType()), "ThreeLineShapeItemsInfectingLinesData", shape.ShapeType());
        InfectingLinesRules::FillEmpty(table);
    }
    void Delete() override {}
};
