/*
 * Fills the hit table for lines of four, checking the type before the table is touched.
 */
#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/Matching/Constants/ShapeType.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/NeighborhoodInfecting/NeighborhoodInfectingRules.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeData.h"

class FourLineShapeItemsNeighborhoodInfectingData : public IDeleteable {
public:
    void GetItemsNeighborhoodInfectingData(ShapeData& shape, ShapeItemsNeighborhoodInfectingData& table) const
    {
        NeighborhoodInfectingRules::CheckShape(ShapeType::IsFourLine(shape.ShapeType()), "FourLineShapeItemsNeighborhoodInfectingData", shape.ShapeType());
        /* The length marks index 3 as the far end, which gets the closing hit. The shape must hold
           at least four cells. */
        NeighborhoodInfectingRules::FillLine(shape, table, 4);
    }
    void Delete() override {}
};
