/*
 * Sends a shape to the rule object for its family and reports a type that belongs to none as a
 * fatal error.
 */
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/NeighborhoodInfecting/ShapeNeighborhoodInfectingItemsDataBuilder.h"

#include <string>

#include "Common/Utils/UtilFunctions.h"

// The table is emptied by the chosen rule, so one instance can be passed in again and again. With
// FOUR_V_LINE the second test matches, and the four-line rule fills four records.
void ShapeNeighborhoodInfectingItemsDataBuilder::GetShapeItemsNeighborhoodInfectingData(ShapeData& shape,
                                                                                         ShapeItemsNeighborhoodInfectingData& table) const
{
    const int type = shape.ShapeType();
    // Returning the void call ends the method here, which keeps the fatal error at the bottom for
    // types that no test accepts.
    if (ShapeType::IsThreeLine(type)) return mThreeLineShapeItemsNeighborhoodInfectingData.GetItemsNeighborhoodInfectingData(shape, table);
    if (ShapeType::IsFourLine(type)) return mFourLineShapeItemsNeighborhoodInfectingData.GetItemsNeighborhoodInfectingData(shape, table);
    if (ShapeType::IsFiveLine(type)) return mFiveLineShapeItemsNeighborhoodInfectingData.GetItemsNeighborhoodInfectingData(shape, table);
    if (ShapeType::IsG(type)) return mGShapeItemsNeighborhoodInfectingData.GetItemsNeighborhoodInfectingData(shape, table);
    if (ShapeType::IsT(type)) return mTShapeItemsNeighborhoodInfectingData.GetItemsNeighborhoodInfectingData(shape, table);
    if (ShapeType::IsCross(type)) return mCrossShapeItemsNeighborhoodInfectingData.GetItemsNeighborhoodInfectingData(shape, table);
    UtilFunctions::FatalError("ShapeNeighborhoodInfectingItemsDataBuilder::GetShapeItemsNeighborhoodInfectingData - wrong shape type: " +
                              std::to_string(type));
}
