#pragma once

#include "Model/Friend.h"
#include "Model/User.h"

#include <functional>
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

private:
    void CompleteStep();
    void ReportProgress();

    std::function<void(double)> mOnProgress;
    int mStepsDone = 0;
    bool mLoading = false;
};
