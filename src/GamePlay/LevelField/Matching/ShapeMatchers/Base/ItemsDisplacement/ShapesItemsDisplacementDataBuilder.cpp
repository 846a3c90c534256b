/*
 * Hands a shape to the rule class for its type, which fills the caller's table. The first matching
 * test returns, and a type that matches none is fatal.
 */
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ItemsDisplacement/ShapesItemsDisplacementDataBuilder.h"

#include <string>

#include "Common/Utils/UtilFunctions.h"

// Only the five-line, G, T and cross rules take the board size; the three-line and four-line rules
// are built without it. The builder offers no way to change the size later, so a board of another
// size needs a new builder.
ShapesItemsDisplacementDataBuilder::ShapesItemsDisplacementDataBuilder(int width, int height)
    : mFiveLineShapeItemsDisplacementData(width, height),
      mGShapeItemsDisplacementData(width, height),
      mTShapeItemsDisplacementData(width, height),
      mCrossShapeItemsDisplacementData(width, height)
{
}

void ShapesItemsDisplacementDataBuilder::GetItemsDisplacementData(ShapeData& shape, ItemsDisplacementData& table) const
{
    const int type = shape.ShapeType();
    if (ShapeType::IsThreeLine(type)) return mThreeLineShapeItemsDisplacementData.GetItemsDisplacementData(shape, table);
    if (ShapeType::IsFourLine(type)) return mFourLineShapeItemsDisplacementData.GetItemsDisplacementData(shape, table);
    if (ShapeType::IsFiveLine(type)) return mFiveLineShapeItemsDisplacementData.GetItemsDisplacementData(shape, table);
    if (ShapeType::IsG(type)) return mGShapeItemsDisplacementData.GetItemsDisplacementData(shape, table);
    if (ShapeType::IsT(type)) return mTShapeItemsDisplacementData.GetItemsDisplacementData(shape, table);
    if (ShapeType::IsCross(type)) return mCrossShapeItemsDisplacementData.GetItemsDisplacementData(shape, table);
    UtilFunctions::FatalError("ShapesItemsDisplacementDataBuilder::GetItemsDisplacementData - wrong shape type: " + std::to_string(type));
}
