#pragma once

// The level bot's figures: a game's result as it crosses from the game's process, and the
// one line of figures a level gets from all its games.

#include "LevelBot.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace zestrel::play {

nlohmann::json GameResultToJson(const GameResult& result);
GameResult GameResultFromJson(const nlohmann::json& json);

// The level number of a file named LevelN.xml, or 0.
int LevelNumberOfFile(const std::string& path);
// Lower-case hexadecimal SHA-1 of the file's bytes; throws std::runtime_error when unreadable.
std::string FileSha1(const std::string& path);

// How many games a level's figures list one by one, from the first.
constexpr std::size_t FIRST_GAMES = 5;

// Win rate, moves left and score percentiles on wins, the stars of every game (0 to 3) and
// each game that went wrong.
nlohmann::json LevelFigures(const std::string& file, unsigned long long seed, Strategy strategy,
    const std::vector<GameResult>& games);

} // namespace zestrel::play
