/*
 * Puts one rule class per shape family behind a single call that takes a shape and fills a table.
 * The builder keeps no result itself: the table belongs to the caller, who can pass it in again
 * for the next shape.
 */
#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/InfectingLines/CrossShapeItemsInfectingLinesData.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/InfectingLines/FiveLineShapeItemsInfectingLinesData.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/InfectingLines/FourLineShapeItemsInfectingLinesData.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/InfectingLines/GShapeItemsInfectingLinesData.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/InfectingLines/ShapeItemsInfectingLinesData.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/InfectingLines/TShapeItemsInfectingLinesData.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/InfectingLines/ThreeLineShapeItemsInfectingLinesData.h"

// Which cells of a shape shoot lines across the board, and which ways.
class ShapeItemsInfectingLinesDataBuilder : public IDeleteable {
public:
    // Three-line and five-line shapes leave the table empty. G, T and cross shapes give one record
    // for each cell but the anchor, so a shape of five cells makes four records.
    void GetItemsInfectingLinesData(ShapeData& shape, ShapeItemsInfectingLinesData& table) const;
    void Delete() override {}

private:
    // Held by value, so the rule objects are created and destroyed together with the builder.
    ThreeLineShapeItemsInfectingLinesData mThreeLineShapeItemsInfectingLinesData;
    FourLineShapeItemsInfectingLinesData mFourLineShapeItemsInfectingLinesData;
    FiveLineShapeItemsInfectingLinesData mFiveLineShapeItemsInfectingLinesData;
    GShapeItemsInfectingLinesData mGShapeItemsInfectingLinesData;
    TShapeItemsInfectingLinesData mTShapeItemsInfectingLinesData;
    CrossShapeItemsInfectingLinesData mCrossShapeItemsInfectingLinesData;
};
