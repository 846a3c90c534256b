/*
 * Checks the numbers a client sends before they are stored. NumberFrom reads a JSON value as a
 * double, WholeIn and RealIn add a range to it, and CheckUserWrite and CheckLevelResult build on
 * those two. Both checks answer an empty string for acceptance and otherwise a sentence naming the
 * first thing refused. Values keep their JSON form through the checks; StoredUserValue then picks
 * the column type for a number that has passed.
 */
#include "Validation.h"

#include "Catalogue.h"

#include <cmath>
#include <cstdlib>

namespace gameserver {
namespace {

using json = nlohmann::json;

} // namespace

std::optional<double> NumberFrom(const json& value)
{
    if (value.is_number_integer())
        return static_cast<double>(value.get<long long>());
    if (value.is_number_unsigned())
        return static_cast<double>(value.get<unsigned long long>());
    if (value.is_number_float())
        return value.get<double>();
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        char* end = nullptr;
        // strtod stops at the first character it cannot use, so "12x" leaves end on the x and
        // yields nothing. An empty text would leave end on the terminator, hence the separate test
        // for it. "inf" and "nan" do parse, which is why WholeIn and RealIn test for finiteness.
        const double number = std::strtod(text.c_str(), &end);
        if (!text.empty() && end && *end == '\0')
            return number;
    }
    return std::nullopt;
}

namespace {

// The largest number of lives one purchase adds.
long long LivesPackLimit()
{
    // Stays 0 when the catalogue sells no lives, so the ceiling in CheckUserWrite is then the
    // player's own maximum.
    long long most = 0;
    for (const json& entry : ProductCatalogue()) {
        const json& p = entry["properties"];
        if (p.value("type", std::string()) == "lives")
            most = std::max(most, p["properties"].value("lives", 0LL));
    }
    return most;
}

// Must name the same fields as the rules marked whole in CheckUserWrite; a whole field left out
// here would be stored as a double.
bool IsWholeField(const std::string& field)
{
    return field == "lives" || field == "music" || field == "sound" || field == "receivedLikeBonus" ||
        field == "level" || field == "unlockedLocations";
}

} // namespace

std::optional<long long> WholeIn(const json& value, long long lo, long long hi)
{
    const auto number = NumberFrom(value);
    // Compared as doubles first, so that no value outside the range is ever cast.
    if (!number || !std::isfinite(*number) || std::floor(*number) != *number || *number < static_cast<double>(lo) ||
        *number > static_cast<double>(hi))
        return std::nullopt;
    // Exact, since the floor test has refused fractions: 3.0 and "3" give 3, while 3.5 gives
    // nothing.
    return static_cast<long long>(*number);
}

std::optional<double> RealIn(const json& value, double lo, double hi)
{
    const auto number = NumberFrom(value);
    if (!number || !std::isfinite(*number) || *number < lo || *number > hi)
        return std::nullopt;
    return *number;
}

long long LevelsOnMap(long long map)
{
    // The world and its one bonus location; a map the game does not have has no levels.
    return map == 0 ? GameLimits::LEVELS_IN_WORLD : map == GameLimits::BONUS_MAP ? GameLimits::LEVELS_ON_BONUS_MAP : 0;
}

long long ChaptersInWorld()
{
    // Rounds up, so a last chapter with fewer levels still counts: (120 + 15 - 1) / 15 is 8.
    return (GameLimits::LEVELS_IN_WORLD + GameLimits::LEVELS_PER_CHAPTER - 1) / GameLimits::LEVELS_PER_CHAPTER;
}

std::string CheckUserWrite(const json& data, long long totalLives)
{
    struct Rule {
        const char* field;
        bool whole;
        double lo;
        double hi;
    };
    // With a maximum of 5 lives and a largest pack of 10, lives may be 0 to 15. The order matters
    // when several fields are bad: the first in this table is the one reported.
    const Rule rules[] = {
        {"timeact", false, 0, GameLimits::MAX_TIME},
        {"lives", true, 0, static_cast<double>(totalLives + LivesPackLimit())},
        {"ingameMoney", false, 0, GameLimits::MAX_BALANCE},
        {"music", true, 0, 1},
        {"sound", true, 0, 1},
        {"receivedLikeBonus", true, 0, 1},
        {"level", true, 0, static_cast<double>(GameLimits::LEVELS_IN_WORLD)},
        {"unlockedLocations", true, 1, static_cast<double>(ChaptersInWorld())},
    };
    for (const Rule& rule : rules) {
        if (!data.contains(rule.field))
            continue;
        const json& value = data[rule.field];
        const bool ok = rule.whole
            ? WholeIn(value, static_cast<long long>(rule.lo), static_cast<long long>(rule.hi)).has_value()
            : RealIn(value, rule.lo, rule.hi).has_value();
        if (!ok)
            return std::string(rule.field) + (rule.whole ? " must be a whole number from " : " must be a number from ") +
                std::to_string(static_cast<long long>(rule.lo)) + " to " + std::to_string(static_cast<long long>(rule.hi));
    }
    return {};
}

SqlValue StoredUserValue(const std::string& field, double value)
{
    if (IsWholeField(field))
        return static_cast<long long>(value);
    return value;
}

long long StoredTotalLives(SqlTransaction& tx, const std::string& user)
{
    const auto rows = tx.Exec("SELECT total_lives FROM users WHERE user_id = $1", {user});
    // A user without a row has a maximum of 0.
    return rows.empty() ? 0 : rows[0].Int(0);
}

std::string CheckLevelResult(const json& data)
{
    if (!data.is_object())
        return "a win carries its result";
    // A missing score gets the same answer as one out of range. The cast prints the limit without
    // the decimals to_string gives a double.
    if (!data.contains("score") || !RealIn(data["score"], 0, GameLimits::MAX_SCORE))
        return "score must be a number from 0 to " + std::to_string(static_cast<long long>(GameLimits::MAX_SCORE));
    if (!data.contains("earned") || !WholeIn(data["earned"], 0, GameLimits::MAX_STARS))
        return "earned must be a whole number from 0 to " + std::to_string(GameLimits::MAX_STARS);
    return {};
}

std::string GiftValue(const std::string& type)
{
    return type == "coins" ? "200" : "1";
}

} // namespace gameserver
