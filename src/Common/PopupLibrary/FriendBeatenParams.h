#pragma once

#include <string>
#include <vector>

// The friends whose best score on a level the player has just overtaken.
class FriendBeatenParams {
public:
    struct Entry {
        std::string user_id;
        double points = 0;
        std::string name;
    };
    std::vector<Entry> friends;
    int level_number = 0;
    double user_score = 0;
};
