/*
 * Fills the hit table for lines of five, checking the type before the table is touched.
 */
#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/Matching/Constants/ShapeType.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/NeighborhoodInfecting/NeighborhoodInfectingRules.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeData.h"

class FiveLineShapeItemsNeighborhoodInfectingData : public IDeleteable {
public:
    void GetItemsNeighborhoodInfectingData(ShapeData& shape, ShapeItemsNeighborhoodInfectingData& table) const
    {
        NeighborhoodInfectingRules::CheckShape(ShapeType::IsFiveLine(shape.ShapeType()), "FiveLineShapeItemsNeighborhoodInfectingData", shape.ShapeType());
        /* The length marks index 4 as the far end, which gets the closing hit. The shape must hold
           at least five cells. */
        NeighborhoodInfectingRules::FillLine(shape, table, 5);
    }
    void Delete() override {}
};
