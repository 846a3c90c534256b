/*
 * Owns one rule object per shape family and offers a single entry point that chooses between them
 * by shape type. The result goes into a table supplied by the caller, so the builder keeps nothing
 * between calls.
 */
#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/NeighborhoodInfecting/CrossShapeItemsNeighborhoodInfectingData.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/NeighborhoodInfecting/FiveLineShapeItemsNeighborhoodInfectingData.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/NeighborhoodInfecting/FourLineShapeItemsNeighborhoodInfectingData.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/NeighborhoodInfecting/GShapeItemsNeighborhoodInfectingData.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/NeighborhoodInfecting/ShapeItemsNeighborhoodInfectingData.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/NeighborhoodInfecting/TShapeItemsNeighborhoodInfectingData.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/NeighborhoodInfecting/ThreeLineShapeItemsNeighborhoodInfectingData.h"

// Which cells of a shape hit which cells around it.
class ShapeNeighborhoodInfectingItemsDataBuilder : public IDeleteable {
public:
    // The previous contents of the table are lost when a rule fills it. Copy out what is still
    // needed before passing the same table again.
    void GetShapeItemsNeighborhoodInfectingData(ShapeData& shape, ShapeItemsNeighborhoodInfectingData& table) const;
    void Delete() override {}

private:
    // The rules are held by value and live as long as the builder. A new shape family needs a
    // member here and a matching test in the .cpp file.
    ThreeLineShapeItemsNeighborhoodInfectingData mThreeLineShapeItemsNeighborhoodInfectingData;
    FourLineShapeItemsNeighborhoodInfectingData mFourLineShapeItemsNeighborhoodInfectingData;
    FiveLineShapeItemsNeighborhoodInfectingData mFiveLineShapeItemsNeighborhoodInfectingData;
    GShapeItemsNeighborhoodInfectingData mGShapeItemsNeighborhoodInfectingData;
    TShapeItemsNeighborhoodInfectingData mTShapeItemsNeighborhoodInfectingData;
    CrossShapeItemsNeighborhoodInfectingData mCrossShapeItemsNeighborhoodInfectingData;
};
