#pragma once

#include <string>

// A booster product of the catalogue.
struct Booster {
    std::string prod_id;
    int open_level = 0;
    std::string price;
    std::string currency;
    double quantity = 1;
};

// One entry of the player's booster stock.
struct BoughtBooster {
    std::string id;
    double quantity = 0;
};
