/*
 * Fills the hit table for cross shapes, checking the type before the table is touched.
 */
#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/Matching/Constants/ShapeType.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/NeighborhoodInfecting/NeighborhoodInfectingRules.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeData.h"

class CrossShapeItemsNeighborhoodInfectingData : public IDeleteable {
public:
    void GetItemsNeighborhoodInfectingData(ShapeData& shape, ShapeItemsNeighborhoodInfectingData& table) const
    {
        NeighborhoodInfectingRules::CheckShape(ShapeType::IsCross(shape.ShapeType()), "CrossShapeItemsNeighborhoodInfectingData", shape.ShapeType());
        /* The angular fill gives the crossing cell no record of its own, since an arm covers each
           of its four sides. */
        NeighborhoodInfectingRules::FillAngular(shape, table);
    }
    void Delete() override {}
};
