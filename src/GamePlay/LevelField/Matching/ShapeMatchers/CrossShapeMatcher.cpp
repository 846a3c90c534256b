#include "GamePlay/LevelField/Matching/ShapeMatchers/CrossShapeMatcher.h"

#include "GamePlay/LevelField/Matching/Constants/ShapeType.h"

bool CrossShapeMatcher::DoMatch(std::shared_ptr<ShapeData> shape, std::function<void()> onComplete, int cascades)
{
    DoMatchBase(std::move(shape), std::move(onComplete), cascades);
    CheckMaterial("CrossShapeMatcher::DoMatch - unknown shape items general type: ");
    CalculateShapeItemsNeighborhoodInfectingData();
    if (GetShapeItemsGeneralType() == SHAPE_OF_BERRIES) {
        CalculateShapeItemsInfectingLinesData();
        CalculateItemsDisplacementData();
        SetItemsNeighborhoodInfecting(InfectedItem::INFECTED_BY_CROSS_MATCH);
        SetItemsInfectingLines();
        SetItemsDisplacement();
    } else {
        SetItemsNeighborhoodInfecting(InfectedItem::INFECTED_BY_CROSS_MATCH);
    }
    return OnMatchStartingComplete();
}
