#pragma once

#include <nlohmann/json.hpp>

#include <string>

// The logged-in player's profile on the social network, as the bridge fills it.
struct SocialProfile {
    std::string uid;
    std::string first_name;
    std::string last_name;
    // Kept as the social network gives it; sent on with the product requests.
    nlohmann::json currency = nlohmann::json::object();
    std::string email;
    std::string gender;
    std::string locale;
    std::string picture;
};
