#pragma once

#include <string>

// A booster offered for gold or coins.
struct Booster {
    std::string prod_id;
    std::string description;
    std::string title;
    std::string price;
    std::string currency;
    double quantity = 0;
    double open_level = 0;
};
