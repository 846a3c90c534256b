/*
 * Matches a T shape: base setup comes first, then the shared angular routine runs with the T's
 * infection code.
 */
#include "GamePlay/LevelField/Matching/ShapeMatchers/TShapeMatcher.h"

bool TShapeMatcher::DoMatch(std::shared_ptr<ShapeData> shape, std::function<void()> onComplete, int cascades)
{
    DoMatchBase(std::move(shape), std::move(onComplete), cascades);
    return MatchAngularShape(InfectedItem::INFECTED_BY_T_MATCH, "TShapeMatcher::DoMatch - unknown shape items general type: ");
}
