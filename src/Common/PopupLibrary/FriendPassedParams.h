#pragma once

#include <string>

// The friend whom the player has just passed on the map.
class FriendPassedParams {
public:
    std::string friend_id;
    int level_number = 0;
    int map_id = 0;
};
