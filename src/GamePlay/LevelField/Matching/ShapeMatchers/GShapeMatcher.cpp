/*
 * Matches a G shape: base setup comes first, then the angular routine shared with the cross and T
 * runs.
 */
#include "GamePlay/LevelField/Matching/ShapeMatchers/GShapeMatcher.h"

bool GShapeMatcher::DoMatch(std::shared_ptr<ShapeData> shape, std::function<void()> onComplete, int cascades)
{
    DoMatchBase(std::move(shape), std::move(onComplete), cascades);
    return MatchAngularShape(InfectedItem::INFECTED_BY_G_MATCH, "GShapeMatcher::DoMatch - unknown shape items general type: ");
}
