#pragma once

#include <string_view>

// Booster ids: also the product ids of the offline list and the ids in level files.
struct BoostersName {
    BoostersName() = delete;
    static constexpr std::string_view ADDITIONAL_FIVE_MOVES = "additional_moves_5";
    static constexpr std::string_view SEEDS = "seeds";
    static constexpr std::string_view BUTTERFLY_NET = "butterflyNet";
    static constexpr std::string_view RAKE = "rake";
    static constexpr std::string_view ANIMAL_SPRAY = "animalSpray";
};
