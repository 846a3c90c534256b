#pragma once

#include <string>

// One entry of the player's booster stock.
struct BoughtBooster {
    std::string id;
    double quantity = 0;
};
