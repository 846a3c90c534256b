#include "GamePlay/LevelField/Matching/ShapeMatchers/GShapeMatcher.h"

#include "GamePlay/LevelField/Matching/Constants/ShapeType.h"

bool GShapeMatcher::DoMatch(std::shared_ptr<ShapeData> shape, std::function<void()> onComplete, int cascades)
{
    DoMatchBase(std::move(shape), std::move(onComplete), cascades);
    CheckMaterial("GShapeMatcher::DoMatch - unknown shape items general type: ");
    CalculateShapeItemsNeighborhoodInfectingData();
    if (GetShapeItemsGeneralType() == SHAPE_OF_BERRIES) {
        CalculateShapeItemsInfectingLinesData();
        CalculateItemsDisplacementData();
        SetItemsNeighborhoodInfecting(InfectedItem::INFECTED_BY_G_MATCH);
        SetItemsInfectingLines();
        SetItemsDisplacement();
    } else {
        SetItemsNeighborhoodInfecting(InfectedItem::INFECTED_BY_G_MATCH);
    }
    return OnMatchStartingComplete();
}
