#pragma once

#include "Model/LevelConf.h"

#include <optional>
#include <string>
#include <vector>

// The player's record.
struct User {
    int level = 0;
    int life = 0;
    // At index level - 1, with one trailing empty entry for the open level.
    std::vector<LevelConf> scores;
    int is_payer = 0;
    std::string user_id;
    std::string name;
    int received_like_bonus = 0;
    // Two-letter language code; none until the player's data sets it.
    std::optional<std::string> locale;
    int music = 1;
    int sound = 1;
};
