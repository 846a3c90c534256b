/*
 * Fills the hit table for G shapes, checking the type before the table is touched.
 */
#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/Matching/Constants/ShapeType.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/NeighborhoodInfecting/NeighborhoodInfectingRules.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeData.h"

class GShapeItemsNeighborhoodInfectingData : public IDeleteable {
public:
    void GetItemsNeighborhoodInfectingData(ShapeData& shape, ShapeItemsNeighborhoodInfectingData& table) const
    {
        NeighborhoodInfectingRules::CheckShape(ShapeType::IsG(shape.ShapeType()), "GShapeItemsNeighborhoodInfectingData", shape.ShapeType());
        /* The angular fill reads the orientation from the shape type and gives the corner cell its
           two open sides. */
        NeighborhoodInfectingRules::FillAngular(shape, table);
    }
    void Delete() override {}
};
