#pragma once

#include <nlohmann/json.hpp>

// The body of a level's win or loss write to the game server.
using LevelResult = nlohmann::json;
