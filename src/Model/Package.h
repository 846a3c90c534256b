#pragma once

#include <optional>
#include <string>

// A gold or coin package sold for real money in the stores.
struct Package {
    std::string prod_id;
    std::string description;
    std::string title;
    std::string currency;
    std::string price;
    double amount = 0;
    std::optional<std::string> discount;
};
