#pragma once

#include "Model/Friend.h"
#include "Model/LevelFriendScore.h"
#include "Model/LevelHighScores.h"
#include "Model/User.h"
#include "engine/events/EventDispatcher.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

class Server;

// The player model's twin for the seasonal bonus location: the player's results there, the
// friends' progress there and the friends' best scores of its levels.
class SubLocationDates : public engine::EventDispatcher {
public:
    static constexpr int TOTAL_REQUESTS = 2;
    static constexpr int LEVELS = 10;

    static const std::shared_ptr<SubLocationDates>& getInstance();
    SubLocationDates();

    void Load(const std::shared_ptr<Server>& server, int mapId);
    std::vector<Friend> getFriends(int level) const;
    const Friend* getFriend(const std::string& userId) const;
    std::string getFriendName(const std::string& userId) const;
    std::vector<LevelFriendScore> getFriendsPlayedOnLevel(int level) const;
    void setHighScore(int level, double score);

    // Entries for the passed levels from level 1 and one trailing entry for the open level;
    // absent until the progress answer arrives.
    std::shared_ptr<User> user;
    std::shared_ptr<std::vector<Friend>> friends;
    std::shared_ptr<std::vector<LevelHighScores>> high_scores;

    void onProgress(const nlohmann::json& answer);
    void onHighScores(const nlohmann::json& answer);
    // Forgets every list (a new player).
    void Clear();

private:
    void Count();
    int mAnswers = 0;
};
