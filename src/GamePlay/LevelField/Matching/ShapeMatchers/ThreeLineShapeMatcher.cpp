/*
 * Matches a line of three: base setup comes first, then the line routine shared with lines of four
 * does the rest.
 */
#include "GamePlay/LevelField/Matching/ShapeMatchers/ThreeLineShapeMatcher.h"

bool ThreeLineShapeMatcher::DoMatch(std::shared_ptr<ShapeData> shape, std::function<void()> onComplete, int cascades)
{
    DoMatchBase(std::move(shape), std::move(onComplete), cascades);
    return MatchLineShape(InfectedItem::INFECTED_BY_THREE_LINE_MATCH, "ThreeLineShapeMatcher::DoMatch - unknown shape items general type: ");
}
