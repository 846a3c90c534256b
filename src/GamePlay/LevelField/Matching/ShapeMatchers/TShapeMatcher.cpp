#include "GamePlay/LevelField/Matching/ShapeMatchers/TShapeMatcher.h"

#include "GamePlay/LevelField/Matching/Constants/ShapeType.h"

bool TShapeMatcher::DoMatch(std::shared_ptr<ShapeData> shape, std::function<void()> onComplete, int cascades)
{
    DoMatchBase(std::move(shape), std::move(onComplete), cascades);
    CheckMaterial("TShapeMatcher::DoMatch - unknown shape items general type: ");
    CalculateShapeItemsNeighborhoodInfectingData();
    if (GetShapeItemsGeneralType() == SHAPE_OF_BERRIES) {
        CalculateShapeItemsInfectingLinesData();
        CalculateItemsDisplacementData();
        SetItemsNeighborhoodInfecting(InfectedItem::INFECTED_BY_T_MATCH);
        SetItemsInfectingLines();
        SetItemsDisplacement();
    } else {
        SetItemsNeighborhoodInfecting(InfectedItem::INFECTED_BY_T_MATCH);
    }
    return OnMatchStartingComplete();
}
