#pragma once

#include <string>

// A friend of the player and the levels the friend has passed.
struct Friend {
    std::string user_id;
    double level = 0;
    std::string name;
    double gift_time = 0;
};
