#pragma once

#include <string>

// Lives for gold or coins.
struct LifePackage {
    std::string prod_id;
    std::string description;
    std::string title;
    std::string currency;
    std::string price;
    double amount = 0;
};
