#pragma once

#include <functional>
#include <string>

// Sends the social profile to the game server once per social id and device; the answer
// carries the account's secret.
class FacebookUserRegistration {
public:
    FacebookUserRegistration() = delete;
    static void Register(const std::string& accessToken, std::function<void()> callback);
};
