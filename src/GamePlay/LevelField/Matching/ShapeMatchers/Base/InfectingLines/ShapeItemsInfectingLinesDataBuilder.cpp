/*
 * Picks the rule class for a shape by its type and lets it fill the caller's table. The first
 * matching test returns, so a single rule class handles each shape; a type that matches none is
 * fatal.
 */
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/InfectingLines/ShapeItemsInfectingLinesDataBuilder.h"

#include <string>

#include "Common/Utils/UtilFunctions.h"

void ShapeItemsInfectingLinesDataBuilder::GetItemsInfectingLinesData(ShapeData& shape, ShapeItemsInfectingLinesData& table) const
{
    const int type = shape.ShapeType();
    // A void call may be returned from a void function, so each branch both fills the table and
    // leaves.
    if (ShapeType::IsThreeLine(type)) return mThreeLineShapeItemsInfectingLinesData.GetItemsInfectingLinesData(shape, table);
    if (ShapeType::IsFourLine(type)) return mFourLineShapeItemsInfectingLinesData.GetItemsInfectingLinesData(shape, table);
    if (ShapeType::IsFiveLine(type)) return mFiveLineShapeItemsInfectingLinesData.GetItemsInfectingLinesData(shape, table);
    if (ShapeType::IsG(type)) return mGShapeItemsInfectingLinesData.GetItemsInfectingLinesData(shape, table);
    if (ShapeType::IsT(type)) return mTShapeItemsInfectingLinesData.GetItemsInfectingLinesData(shape, table);
    if (ShapeType::IsCross(type)) return mCrossShapeItemsInfectingLinesData.GetItemsInfectingLinesData(shape, table);
    UtilFunctions::FatalError("ShapeItemsInfectingLinesDataBuilder::GetItemsInfectingLinesData - wrong shape type: " + std::to_string(type));
}
