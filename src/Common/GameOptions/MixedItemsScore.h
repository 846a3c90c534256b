#pragma once

#include <pugixml.hpp>

// Scores of the end-of-level bonus mode; fixed, whatever the constants file holds.
class MixedItemsScore {
public:
    void InitFromXML(const pugi::xml_node& /*constants*/) {}

    int ScoreForEachSmallMixedItem() const { return 50; }
    int ScoreForEachBigMixedItem() const { return 1000; }
};
