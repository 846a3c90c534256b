#pragma once

#include <nlohmann/json.hpp>

#include <string>

// The digest password of each account on this device: the random secret the game server
// issued when it registered the account.
class UserSecrets {
public:
    UserSecrets() = delete;
    static std::string Get(const std::string& userId);
    static void Set(const std::string& userId, const std::string& secret);
    // Takes the secret from a registration answer; false when it holds none.
    static bool TakeFromAnswer(const std::string& userId, const nlohmann::json& answer);
    // The nonce this device registers the account with, made once and kept: a registration
    // repeated after a lost answer gets the same secret back.
    static std::string RegistrationNonce(const std::string& userId);
    // Hex digits from the system's random source, for ids nobody else may guess.
    static std::string RandomHex(int digits);
};
