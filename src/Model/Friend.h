#pragma once

#include <string>

// A friend who plays, as the game server knows him.
struct Friend {
    std::string user_id;
    std::string name;
    double gift_time = 0;
    double level = 0;
};
