#include "Model/GameDates.h"

#include "Common/GameOptions/MenuParameters.h"
#include "ZestrelGame.h"

#include <chrono>
#include <cmath>

const std::shared_ptr<GameDates>& GameDates::getInstance()
{
    static const std::shared_ptr<GameDates> instance = std::make_shared<GameDates>();
    return instance;
}

void GameDates::CallbackOnProgress(std::function<void(double)> callback)
{
    mOnProgress = std::move(callback);
    ReportProgress();
}

void GameDates::ReportProgress()
{
    // A finished load stays reported as finished until the next load starts counting again,
    // so a callback registered after the data arrived sees it complete.
    const double ratio = static_cast<double>(mStepsDone) / LOAD_STEPS;
    if (mOnProgress)
        mOnProgress(ratio > 0.99 ? 1.0 : ratio);
}

void GameDates::LoadAsGuest()
{
    LoadUserData("guest-" + std::string("local"));
}

void GameDates::LoadUserData(const std::string& userId)
{
    mLoading = true;
    mStepsDone = 0;
    current_user_id = userId;
    MenuParameters::guest_loaded = userId.find('-') != std::string::npos;
    auto record = std::make_shared<User>();
    record->user_id = userId;
    record->life = FULL_LIVES;
    record->scores.resize(1);
    record->locale = "en";
    user = std::move(record);
    FirstTimeEnter = user->level == 0;
    friends.clear();
    // Data, friends, scores, high scores, products, inbox, unlocks and settings.
    for (int step = 0; step < LOAD_STEPS; ++step)
        CompleteStep();
}

void GameDates::CompleteStep()
{
    ++mStepsDone;
    const bool done = mStepsDone >= LOAD_STEPS;
    ReportProgress();
    if (!done)
        return;
    mLoading = false;
    if (ZestrelGame* root = ZestrelGame::Instance()) {
        root->SetMusicEnabled(user->music == 1);
        root->SetSFXEnabled(user->sound == 1);
        root->DataLoaded();
    }
}

namespace {

const auto sProgramStart = std::chrono::steady_clock::now();

double SecondsSinceStart()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - sProgramStart).count();
}

} // namespace

bool GameDates::IsGuest()
{
    const auto& model = getInstance();
    return model->user && model->user->user_id.find('-') != std::string::npos;
}

double GameDates::ServerTime() const { return std::round(SecondsSinceStart()); }

double GameDates::ProgramMilliseconds() { return SecondsSinceStart() * 1000; }

void GameDates::enterLevel(int level)
{
    enter_level_time = ProgramMilliseconds();
    if (time_act == 0)
        time_act = ServerTime();
    level_writes.push_back({{"kind", "start"}, {"level", level}});
}

void GameDates::wonLevel(int level, const LevelResult& result)
{
    level_writes.push_back({{"kind", "win"}, {"level", level}, {"result", result}});
}

void GameDates::lostLevel(int level, const LevelResult& result)
{
    if (time_act == 0)
        time_act = ServerTime();
    level_writes.push_back({{"kind", "loss"}, {"level", level}, {"result", result}});
}

void GameDates::saveLife(bool localOnly)
{
    if (!localOnly && user)
        level_writes.push_back({{"kind", "lives"}, {"lives", user->life}});
}

void GameDates::getNewHighScore(int level) { high_score_requests.push_back(level); }

std::vector<LevelFriendScore> GameDates::getFriendsPlayedOnLevel(int level) const
{
    const auto found = high_scores.find(level);
    if (found == high_scores.end()) {
        const_cast<GameDates*>(this)->high_score_requests.push_back(level);
        return {};
    }
    std::vector<LevelFriendScore> entries = found->second;
    for (auto& entry : entries)
        entry.name = getFriendRealName(entry.uid);
    return entries;
}

void GameDates::setHighScore(int level, double score)
{
    const auto found = high_scores.find(level);
    if (found == high_scores.end() || !user)
        return;
    auto& list = found->second;
    for (auto& entry : list)
        if (entry.uid == user->user_id) {
            entry.points = score;
            return;
        }
    LevelFriendScore own{"", user->user_id, score, 1};
    if (list.size() >= 6)
        list[5] = own;
    else
        list.push_back(own);
}

bool GameDates::needToSendLife(const std::string& userId) const
{
    for (const auto& friendRecord : friends)
        if (friendRecord.user_id == userId)
            return ServerTime() - friendRecord.gift_time > 12 * 3600;
    return false;
}

void GameDates::lifeSent(const std::string& userId)
{
    for (auto& friendRecord : friends)
        if (friendRecord.user_id == userId)
            friendRecord.gift_time = ServerTime();
}

void GameDates::sendGift(const std::vector<std::string>& userIds, const std::string& type, const std::string& value)
{
    for (const auto& id : userIds)
        level_writes.push_back({{"kind", "gift"}, {"toUserId", id}, {"type", type}, {"value", value}});
}

std::string GameDates::getFriendRealName(const std::string& userId) const
{
    if (user && userId == user->user_id)
        return user->name;
    for (const auto& friendRecord : friends)
        if (friendRecord.user_id == userId)
            return friendRecord.name;
    return "";
}

const Booster* GameDates::getBooster(const std::string& id) const
{
    for (const auto& booster : boosters)
        if (booster.prod_id == id)
            return &booster;
    return nullptr;
}
