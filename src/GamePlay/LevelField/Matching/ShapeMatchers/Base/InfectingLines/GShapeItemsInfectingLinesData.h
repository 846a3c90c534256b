/*
 * Fills the line table for G shapes after checking the type. Each cell after the first gets a
 * single direction that depends on the variant: G_RIGHT_UP shoots right from the column and up
 * from the row.
 */
#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/Matching/Constants/ShapeType.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/InfectingLines/InfectingLinesRules.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeData.h"

class GShapeItemsInfectingLinesData : public IDeleteable {
public:
    void GetItemsInfectingLinesData(ShapeData& shape, ShapeItemsInfectingLinesData& table) const
    {
        InfectingLinesRules::CheckShape(ShapeType::IsG(shape.ShapeType()), "GShapeItemsInfectingLinesData", shape.ShapeType());
        InfectingLinesRules::FillAngular(shape, table, "GShapeItemsInfectingLinesData");
    }
    void Delete() override {}
};
