/*
 * Gives callers one entry point for push tables, with a rule class per shape family behind it.
 * Construct it with the board size, then call it for each shape with a table that the caller owns.
 */
#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ItemsDisplacement/CrossShapeItemsDisplacementData.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ItemsDisplacement/FiveLineShapeItemsDisplacementData.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ItemsDisplacement/FourLineShapeItemsDisplacementData.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ItemsDisplacement/GShapeItemsDisplacementData.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ItemsDisplacement/ItemsDisplacementData.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ItemsDisplacement/TShapeItemsDisplacementData.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ItemsDisplacement/ThreeLineShapeItemsDisplacementData.h"

// Which board cells a shape pushes aside, and how hard. Width and height are the board's.
class ShapesItemsDisplacementDataBuilder : public IDeleteable {
public:
    ShapesItemsDisplacementDataBuilder(int width, int height);

    // G and cross shapes reset the table before filling it, so read the pushes of one shape before
    // passing the same table in for the next.
    void GetItemsDisplacementData(ShapeData& shape, ItemsDisplacementData& table) const;
    void Delete() override {}

private:
    // Members are initialized in the order declared here, whatever the constructor's list says, so
    // keep the two in step when adding a shape family.
    ThreeLineShapeItemsDisplacementData mThreeLineShapeItemsDisplacementData;
    FourLineShapeItemsDisplacementData mFourLineShapeItemsDisplacementData;
    FiveLineShapeItemsDisplacementData mFiveLineShapeItemsDisplacementData;
    GShapeItemsDisplacementData mGShapeItemsDisplacementData;
    TShapeItemsDisplacementData mTShapeItemsDisplacementData;
    CrossShapeItemsDisplacementData mCrossShapeItemsDisplacementData;
};
