/*
 * Reads the target from the level's Goal/CollectGingers/count element and starts the progress
 * again at zero.
 */
#include "Common/Goals/CollectGingersGoal.h"

#include "Common/LevelData/XmlValues.h"

void CollectGingersGoal::InitFromXML(const pugi::xml_node& level)
{
    pugi::xml_node count = XmlValues::Root(level).child("Goal").child("CollectGingers").child("count");
    mToCollect = XmlValues::AttributeInt(count, "value");
    mCollected = 0;
}
