#include "GamePlay/LevelField/Matching/ShapeMatchers/ThreeLineShapeMatcher.h"

#include "GamePlay/LevelField/Matching/Constants/ShapeType.h"

bool ThreeLineShapeMatcher::DoMatch(std::shared_ptr<ShapeData> shape, std::function<void()> onComplete, int cascades)
{
    DoMatchBase(std::move(shape), std::move(onComplete), cascades);
    CheckMaterial("ThreeLineShapeMatcher::DoMatch - unknown shape items general type: ");
    CalculateShapeItemsNeighborhoodInfectingData();
    SetItemsNeighborhoodInfecting(InfectedItem::INFECTED_BY_THREE_LINE_MATCH);
    return OnMatchStartingComplete();
}
