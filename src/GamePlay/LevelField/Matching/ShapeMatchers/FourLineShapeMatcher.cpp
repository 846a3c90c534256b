#include "GamePlay/LevelField/Matching/ShapeMatchers/FourLineShapeMatcher.h"

#include "GamePlay/LevelField/Matching/Constants/ShapeType.h"

bool FourLineShapeMatcher::DoMatch(std::shared_ptr<ShapeData> shape, std::function<void()> onComplete, int cascades)
{
    DoMatchBase(std::move(shape), std::move(onComplete), cascades);
    CheckMaterial("FourLineShapeMatcher::DoMatch - unknown shape items general type: ");
    CalculateShapeItemsNeighborhoodInfectingData();
    SetItemsNeighborhoodInfecting(InfectedItem::INFECTED_BY_FOUR_LINE_MATCH);
    return OnMatchStartingComplete();
}
