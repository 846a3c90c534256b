#pragma once

#include "Model/LevelConf.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

// The signed-in player's record.
class User {
public:
    std::string user_id;
    std::string audience_tag;
    std::string name;
    double coins = 0;
    double currency = 0;
    int life = 0;
    // The most lives the player holds; 5 until the record says otherwise.
    int total_lives = 5;
    // Two-letter language code; none until the player's data sets it.
    std::optional<std::string> locale;
    std::string real_locale;
    double timestamp = 0;
    double time_act = 0;
    double level = 0;
    int music = 1;
    int sound = 1;
    int is_payer = 0;
    double unlocked_locations = 1;
    std::optional<std::string> email;
    int received_like_bonus = 0;

    // Per-level results at index level - 1, with one trailing entry for the open level.
    // Reading them before they were ever set is fatal.
    std::vector<LevelConf>& scores();
    const std::vector<LevelConf>& scores() const;
    void SetScores(std::vector<LevelConf> list);
    bool HasScores() const { return mScoresSet; }

    // From the user answer's properties.
    static std::shared_ptr<User> FromProperties(const nlohmann::json& properties);
    static const std::string& ScoresLog();

private:
    std::vector<LevelConf> mScores;
    bool mScoresSet = false;
};
