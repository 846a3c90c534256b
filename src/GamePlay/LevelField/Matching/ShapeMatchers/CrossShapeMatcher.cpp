/*
 * Matches a cross: the base call takes the shape and callback before the shared angular routine,
 * which receives neither, runs.
 */
#include "GamePlay/LevelField/Matching/ShapeMatchers/CrossShapeMatcher.h"

bool CrossShapeMatcher::DoMatch(std::shared_ptr<ShapeData> shape, std::function<void()> onComplete, int cascades)
{
    DoMatchBase(std::move(shape), std::move(onComplete), cascades);
    return MatchAngularShape(InfectedItem::INFECTED_BY_CROSS_MATCH, "CrossShapeMatcher::DoMatch - unknown shape items general type: ");
}
