#pragma once

#include <string>

// One entry of a level's high-score list, as the level popups and the level exit read it.
struct LevelFriendScore {
    std::string name;
    std::string uid;
    double points = 0;
    int position = 0;
};
