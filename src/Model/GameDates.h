#pragma once

#include "Model/Booster.h"
#include "Model/BoughtBooster.h"
#include "Model/Config.h"
#include "Model/Consumable.h"
#include "Model/Friend.h"
#include "Model/Gift.h"
#include "Model/LevelFriendScore.h"
#include "Model/LevelHighScores.h"
#include "Model/LifePackage.h"
#include "Model/Package.h"
#include "Model/Request.h"
#include "Model/SocialFriend.h"
#include "Model/SocialProfile.h"
#include "Model/User.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Server;
class LifeTimer;
class TokenGetter;
class OfflineSync;
class GuestSync;
class NativeIdentifier;

// The one player model: loads the player's data from the game server or the device's
// copies, and records what the player does to his progress and balances.
class GameDates {
public:
    using json = nlohmann::json;

    static constexpr int PROCESS_COUNT = 8;
    static constexpr int LEVELS_PER_LOCATION = 15;
    static constexpr const char* UNLOCK_MONEY = "MONEY";
    static constexpr const char* UNLOCK_KEYS = "KEYS";
    static constexpr const char* UNLOCK_FRIENDS = "FRIENDS";
    static constexpr const char* UNLOCK_INAPP = "INAPP";
    static constexpr const char* GIFT_COINS = "COINS";
    static constexpr const char* GIFT_LIFE = "LIFE";
    static constexpr const char* GIFT_UNLOCK = "UNLOCK";

    // Lives a player holds when full, until the server's record says otherwise.
    static constexpr int FULL_LIVES = 5;

    static const std::shared_ptr<GameDates>& getInstance();
    // The device identity, made on first use and kept.
    static std::shared_ptr<NativeIdentifier> IdentifierInstance();
    // Drops the kept identity, so the next use asks the device's extension again.
    static void ResetIdentifier();
    // The load's analytics events: start, the login events, end.
    // Marks the game's first start on this device or in this browser.
    void checkFirstTimeEnter();
    void kontagentLoadStart(const std::string& userId);
    void kontagentUserLogedIn();
    void kontagentLoadEnd();
    GameDates();
    ~GameDates();

    std::shared_ptr<Server> server;
    std::shared_ptr<User> user;
    std::vector<Friend> friends;
    // Whether the friends answer (or its mirror) has been read.
    bool friends_loaded = false;
    std::vector<LevelHighScores> high_scores;
    std::vector<Package> packages;
    std::vector<LifePackage> life_packages;
    std::vector<Consumable> consumables;
    std::vector<Booster> boosters;
    std::vector<Gift> inbox_gifts;
    std::vector<Request> inbox_requests;
    Config config;
    std::vector<std::string> unlocks;
    std::vector<BoughtBooster> bought_boosters;
    std::string access_token;
    std::string current_user_id;
    int process_done = 0;
    double enter_level_time = 0;
    bool server_connection = true;
    bool device_registered = false;
    int offline_pending_requests = 0;
    std::vector<SocialProfile> fb_me;
    std::vector<SocialFriend> in_game_friends;
    std::vector<SocialFriend> not_in_game_friends;
    std::vector<std::string> debug_log;
    bool FirstTimeEnter = true;
    // The countdown to the next life, written by the lives timer.
    std::string life_time_text = "00:00";
    // The one lives timer of the run, made on first use and advanced by the root clock.
    const std::shared_ptr<LifeTimer>& LifeTimerInstance();

    static bool IsGuest();
    static json GetScoresByLevel(const json& list, int level);

    void CallbackOnProgress(std::function<void(double)> callback);
    std::function<void(double)>& onProgress() { return _onProgress; }

    void init(bool guest = false);
    // The social network answered late with the friends of the player already loaded.
    void SocialFriendsArrived();
    void LoadMainData(const std::string& userId);
    // The server refused this player's signed request: the secret held here is no longer his
    // account's. The loaded social player registers again and his data is loaded afresh, so
    // that no balance shown is older than the server's; at most once a minute.
    void OnCredentialsRefused(const std::string& userId);
    static constexpr double CREDENTIALS_RENEWAL_PAUSE = 60;
    // Forgets what this run registered, the device with its push-token source and the last
    // renewal of refused credentials, so that the next registration starts as a new run's.
    void ForgetRunRegistrations();
    void getNewHighScore(int level);
    // A level's friends' scores are being shown: a level known to have none is asked about
    // again once a minute has passed since it was last asked, so that a friend who scored
    // since shows without a reload.
    void HighScoresShowing(int level);
    static constexpr double EMPTY_HIGH_SCORES_AGE = 60;
    bool IsLoading() const { return process_done > 0 && process_done < PROCESS_COUNT; }

    // Writes of the player's progress and balances.
    void enterLevel(int level);
    void wonLevel(int level, const json& result);
    void lostLevel(int level, const json& result);
    void saveLife(bool localOnly = false);
    void saveMoney();
    void saveMusicAndSound();
    void RecievedLikeBonus();
    void useBooster(const std::string& productId);
    bool boosterUnlocked(const std::string& productId) const;
    void unlockChapter(const std::string& type);
    const Package* getProduct(const std::string& id) const;
    const LifePackage* getLifePackage(const std::string& id) const;
    const Consumable* getConsumable(const std::string& id) const;
    const Booster* getBooster(const std::string& id) const;
    void addCurrency(double amount);
    void addCoins(double amount);
    void buyItem(const std::string& productId, std::function<void(const json&)> onResult,
        std::function<void()> onError, const std::string& moneyKind);
    void buyPackage(std::function<void(const json&)> onResult, std::function<void()> onError, const json& body);
    // The gold and coins of a server answer's properties, taken as what the player holds and
    // shown; false, changing nothing, when the answer names neither as a number.
    bool takeServerBalances(const json& properties);
    // Asks the server for the player's gold and coins: another tab or device of his may have
    // bought or spent since this one last heard.
    void refreshBalances();
    // The game's clock for the lives: the server's time plus the time since its answer came.
    double LivesClock() const;
    double ServerTime() const { return LivesClock(); }
    // Milliseconds since the program started, the clock of `enter_level_time`.
    static double ProgramMilliseconds();

    // What the level popups and the level exit read of the friends' results and gifts.
    std::vector<LevelFriendScore> getFriendsPlayedOnLevel(int level) const;
    void setHighScore(int level, double score);
    bool needToSendLife(const std::string& userId) const;
    void lifeSent(const std::string& userId);
    // onDone, when given, tells whether the game server took the write.
    using WriteDone = std::function<void(bool stored)>;
    void sendGift(const std::vector<std::string>& userIds, const std::string& type, const std::string& value,
        WriteDone onDone = nullptr);
    std::string getFriendRealName(const std::string& userId) const;

    // The inbox and the friends, as the inbox, the picker, the map and the level popups use them.
    void getInbox(std::function<void()> onDone, std::function<void()> onError);
    void sendRequest(const std::vector<std::string>& userIds, const std::string& type, WriteDone onDone = nullptr);
    void enableGifts(const std::vector<std::string>& ids);
    void enableRequests(const std::vector<std::string>& ids, WriteDone onDone = nullptr);
    void deleteGifts(const std::vector<std::string>& ids);
    void deleteRequests(const std::vector<std::string>& ids);
    // A life gift adds its life only once the server has taken the gift as accepted, so a
    // gift that stays open on the server cannot be taken twice; onDone tells whether it was.
    void acceptLifeGift(const std::string& giftId, std::function<void(bool accepted)> onDone = nullptr);
    std::vector<Friend> getFriends(int level) const;
    const Friend* getFriend(const std::string& userId) const;
    std::string getFriendName(const std::string& userId) const;
    std::string InvitableFriendUrl(const std::string& userId) const;
    // The social user id of the profile in element 0, empty without one.
    std::string SocialUserId() const;
    std::function<void()> inboxCallBack;
    // The map id of the bonus location on offer now, or 0.
    static int HasBonusLocation();
    // The level, lives and gift writes of this session, oldest first ({"kind", "level", "result"}).
    std::vector<json> level_writes;
    // The levels whose high scores were asked for, oldest first.
    std::vector<int> high_score_requests;
    // Of the server configuration.
    std::string facebook_app_namespace;
    std::string facebook_assets_url;

    // Mirrors of the player's data on the device (mobile).
    void setUserData(const json& overrides = json::array());
    void setProducts();
    void setFriends();
    void setScores();
    void setHighScores();
    void setProductsAvailable();
    void setConfig();
    void setUnlocks();

    // The player's social currency record, as sent with the product requests.
    json SocialCurrency() const;
    // A guest plays with the placeholder profile and token.
    void SetGuestProfile();

    // Load steps, from an answer or from its mirror.
    void onGameDataLoaded(const json& answer);
    void onFriends(const json& answer);
    void onScores(const json& answer);
    void onHighScores(const json& answer, bool countStep);
    void onProductsAvailable(const json& answer);
    void onConfig(const json& answer);
    void onUnlocks(const json& answer);
    void onProducts(const json& answer);
    void ReadOfflineProducts();
    void LoadWithoutServer();

    // Fallbacks: the mirrors, with their defaults when absent.
    void getGameDataFromSO();
    void getFriendsFromSO();
    void getScoresFromSO();
    void getHighScoresFromSO();
    void getProductsAvailableFromSO();
    void getConfigFromSO();
    void getUnlocksFromSO();
    void getProductsFromSO();

    static std::string AudienceOf(const std::string& id);
    const std::shared_ptr<OfflineSync>& OfflineQueue() const { return offline_sync; }

private:
    void Debug(const std::string& line);
    void CheckOfflineData(bool guest);
    void OnReplayDone();
    // The guest merge, then the load of the id it names.
    void StartGuestSync();
    void CountStep();
    void ReportProgress();
    void RegisterDevice();
    // The push token has come: the device is registered with the game server under it.
    void tokenReady(const std::string& token);
    // Tells the server the social friends who play; then, when given, runs once the server
    // answered (or at once when nothing could be sent).
    void UpdateFriendsOnServer(std::function<void()> then = nullptr);
    void ReadFriendsAgain();
    void ReadFriends(const json& answer);
    // The hosting page's once-per-browser marks of the data load (web only).
    void hubvaleLoadStart();
    void hubvaleLoadEnd();
    // One PUT whose outcome onDone is told (false at once when nothing could be sent).
    void TrackedPut(const std::string& selector, const std::string& pathId, const json& body, WriteDone onDone);
    void QueuedPut(const std::string& selector, const std::string& pathId, const json& body, bool queueOffline,
        bool levelRequest = false);
    std::string MirrorName(const char* base) const;

    std::function<void(double)> _onProgress;
    std::shared_ptr<OfflineSync> offline_sync;
    std::shared_ptr<GuestSync> guest_sync;
    std::shared_ptr<LifeTimer> mLifeTimer;
    std::shared_ptr<TokenGetter> token_getter;
    double mUserAnswerArrived = 0; // seconds of the steady clock
    bool mGuestLoad = false;
    bool mRenewingCredentials = false;
    double mCredentialsRenewedAt = -CREDENTIALS_RENEWAL_PAUSE; // seconds of the steady clock
    std::map<int, double> mHighScoresAskedAt; // level → seconds of the steady clock
};
