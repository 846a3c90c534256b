#pragma once

#include "Storage.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace gameserver {

// What the game can hold. A number outside these never reaches storage: its write is
// refused on its own.
struct GameLimits {
    static constexpr long long LEVELS_IN_WORLD = 120;
    static constexpr long long LEVELS_ON_BONUS_MAP = 10;
    static constexpr long long BONUS_MAP = 1;
    static constexpr long long LEVELS_PER_CHAPTER = 15;
    // Scores and balances are whole 32-bit numbers in the game.
    static constexpr double MAX_SCORE = 2147483647.0;
    static constexpr double MAX_BALANCE = 2147483647.0;
    // Unix seconds; far beyond any real refill time.
    static constexpr double MAX_TIME = 1e10;
    static constexpr long long MAX_STARS = 3;
};

// A JSON number, or a text that is one number and nothing else.
std::optional<double> NumberFrom(const nlohmann::json& value);
// A whole number in [lo, hi]: a JSON number without fraction, or a text holding one.
std::optional<long long> WholeIn(const nlohmann::json& value, long long lo, long long hi);
// A finite number in [lo, hi], or a text holding one.
std::optional<double> RealIn(const nlohmann::json& value, double lo, double hi);

long long LevelsOnMap(long long map);
long long ChaptersInWorld();

// Why a write of the user record cannot be stored, or empty. Lives may stand above the
// maximum by what one purchase of lives adds.
std::string CheckUserWrite(const nlohmann::json& data, long long totalLives);
// The validated value as its column stores it: whole fields as integers.
SqlValue StoredUserValue(const std::string& field, double value);
// The player's lives maximum as stored.
long long StoredTotalLives(SqlTransaction& tx, const std::string& user);

// Why a level's result cannot be stored, or empty.
std::string CheckLevelResult(const nlohmann::json& data);

// A gift's value is the server's own: one life, or the coins a gift always carries.
std::string GiftValue(const std::string& type);

} // namespace gameserver
