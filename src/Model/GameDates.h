#pragma once

#include "Model/BoosterProduct.h"
#include "Model/Friend.h"
#include "Model/LevelFriendScore.h"
#include "Model/LevelResult.h"
#include "Model/User.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The player model. Its load runs in eight steps; when all are done it tells the root.
class GameDates {
public:
    static constexpr int LOAD_STEPS = 8;
    static constexpr int FULL_LIVES = 5;

    static const std::shared_ptr<GameDates>& getInstance();

    std::shared_ptr<User> user;
    std::string current_user_id;
    std::vector<Friend> friends;
    double enter_level_time = 0;
    std::vector<std::string> debug_log;
    bool FirstTimeEnter = true;

    // Keeps the one load-progress callback and reports the current ratio at once.
    void CallbackOnProgress(std::function<void(double)> callback);

    // Loads the player's record for the given id: the local copy, here the defaults of a
    // new player, since no game server answers this build.
    void LoadUserData(const std::string& userId);
    // A guest's load, when the player plays without a social login.
    void LoadAsGuest();

    bool IsLoading() const { return mLoading; }

    // Level progress, lives and boosters. The game-server writes of these belong to the
    // server client; until it lands they change the model only.
    static bool IsGuest();
    void enterLevel(int level);
    void wonLevel(int level, const LevelResult& result);
    void lostLevel(int level, const LevelResult& result);
    void saveLife(bool localOnly = false);
    void getNewHighScore(int level);
    std::vector<LevelFriendScore> getFriendsPlayedOnLevel(int level) const;
    void setHighScore(int level, double score);
    bool needToSendLife(const std::string& userId) const;
    void lifeSent(const std::string& userId);
    void sendGift(const std::vector<std::string>& userIds, const std::string& type, const std::string& value);
    std::string getFriendRealName(const std::string& userId) const;
    const Booster* getBooster(const std::string& id) const;
    // Seconds of the lives clock.
    double ServerTime() const;
    // Milliseconds since the program started, the clock of `enter_level_time`.
    static double ProgramMilliseconds();

    std::vector<Booster> boosters;
    std::vector<BoughtBooster> bought_boosters;
    // The cached high-score lists by level.
    std::map<int, std::vector<LevelFriendScore>> high_scores;
    // The level writes made so far, oldest first: {"kind", "level", "result"}.
    std::vector<nlohmann::json> level_writes;
    std::vector<int> high_score_requests;
    double time_act = 0;
    // Of the server configuration.
    std::string facebook_app_namespace;
    std::string facebook_assets_url;

private:
    void CompleteStep();
    void ReportProgress();

    std::function<void(double)> mOnProgress;
    int mStepsDone = 0;
    bool mLoading = false;
};
