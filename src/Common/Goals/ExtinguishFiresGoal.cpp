/*
 * Reads the target from the level's Goal/ExtinguishFires/count element and sets the progress back
 * to zero.
 */
#include "Common/Goals/ExtinguishFiresGoal.h"

#include "Common/LevelData/XmlValues.h"

void ExtinguishFiresGoal::InitFromXML(const pugi::xml_node& level)
{
    pugi::xml_node count = XmlValues::Root(level).child("Goal").child("ExtinguishFires").child("count");
    mToExtinguish = XmlValues::AttributeInt(count, "value");
    mExtinguished = 0;
}
