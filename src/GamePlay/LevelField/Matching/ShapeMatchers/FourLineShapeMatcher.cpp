/*
 * Matches a line of four: the base call takes the shape and callback, then the shared line routine
 * runs.
 */
#include "GamePlay/LevelField/Matching/ShapeMatchers/FourLineShapeMatcher.h"

bool FourLineShapeMatcher::DoMatch(std::shared_ptr<ShapeData> shape, std::function<void()> onComplete, int cascades)
{
    DoMatchBase(std::move(shape), std::move(onComplete), cascades);
    return MatchLineShape(InfectedItem::INFECTED_BY_FOUR_LINE_MATCH, "FourLineShapeMatcher::DoMatch - unknown shape items general type: ");
}
