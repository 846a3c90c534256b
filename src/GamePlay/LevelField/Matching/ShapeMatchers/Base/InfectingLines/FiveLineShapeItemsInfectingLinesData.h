/*
 * Handles five-in-a-row shapes, which shoot no lines: after the type check the table is only
 * reset, so entries left by a previous shape are dropped and it counts zero items.
 */
#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/Matching/Constants/ShapeType.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/InfectingLines/InfectingLinesRules.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeData.h"

class FiveLineShapeItemsInfectingLinesData : public IDeleteable {
public:
    void GetItemsInfectingLinesData(ShapeData& shape, ShapeItemsInfectingLinesData& table) const
    {
        InfectingLinesRules::CheckShape(ShapeType::IsFiveLine(shape.ShapeType()), "FiveLineShapeItemsInfectingLinesData", shape.ShapeType());
        InfectingLinesRules::FillEmpty(table);
    }
    void Delete() override {}
};
