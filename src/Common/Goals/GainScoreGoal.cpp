/*
 * Takes the target from the level's oneStarScore element and zeroes the progress.
 */
#include "Common/Goals/GainScoreGoal.h"

#include "Common/LevelData/XmlValues.h"

void GainScoreGoal::InitFromXML(const pugi::xml_node& level)
{
    mToCollect = XmlValues::ElementInt(XmlValues::Root(level), "oneStarScore");
    mCollected = 0;
}
