#pragma once

#include <string>

// A one-time purchase for gold or coins: extra moves, chapter unlocks.
struct Consumable {
    std::string prod_id;
    std::string description;
    std::string title;
    std::string price;
    std::string currency;
};
