// The player model's writes: level records, lives, balances, switches, boosters and chapters.
#include "Model/GameDates.h"
#include "Model/LifeTimer.h"

#include "Common/Constants/CommonConstants.h"
#include "Common/Constants/HubvaleConstants.h"
#include "Common/Constants/MenuConstants.h"
#include "Common/GameOptions/DeviceData.h"
#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Common/Utils/UtilFunctions.h"
#include "Controllers/PageTracking.h"
#include "Server/adx/IAdx.h"
#include "Server/facebook/IFacebook.h"
#include "Server/adx/AttributionOnceFlag.h"
#include "Server/kontagent/AbstractKontagent.h"
#include "Server/kontagent/EventConstants.h"
#include "IUIUpdater.h"
#include "Server/HTTPDigestMobile.h"
#include "Server/OfflineSync.h"
#include "Server/Server.h"
#include "Server/ServerEnvelope.h"
#include "ZestrelGame.h"

#include <chrono>
#include <cmath>
#include <cstdlib>

using json = nlohmann::json;

namespace {

// The start is fixed by the first call, which therefore returns about 0. Only differences between
// two results mean anything. The steady clock keeps them right when the device's time is changed.
double MillisecondsSinceStart()
{
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The level being played, "0" outside a level.
std::string LevelPlayed()
{
    const auto parameters = ZestrelGame::GamePlayParametersInstance();
    return ZestrelGame::GamePlayInstance() && parameters ? std::to_string(parameters->CurrentLevelNum()) : "0";
}

} // namespace

// The common way out for the model's writes. It sends the PUT without handlers and, when the
// server object refuses it and queueOffline is set, stores the same body for a later sending.
// Callers change the model first, since nothing here reports back.
void GameDates::QueuedPut(const std::string& selector, const std::string& pathId, const json& body, bool queueOffline,
    bool levelRequest)
{
    if (!server)
        return;
    Server::Options options;
    // Level requests made outside location 0 name their map: with location index 3 the option
    // map_id is "3". For location 0 the option is left out.
    if (levelRequest && MenuParameters::current_location_index != 0)
        options["map_id"] = std::to_string(MenuParameters::current_location_index);
    // An empty result means the request went out. Otherwise it is the address of the refused
    // request, of which only the part from the version on is queued, under the current player's
    // id.
    const std::string refused =
        server->put(selector, nullptr, nullptr, "", "", pathId, body, "", true, options);
    if (!refused.empty() && queueOffline)
        OfflineSync::collectOfflineRequest(current_user_id, HTTPDigestMobile::PathFromVersion(refused), "PUT", body);
}

// Starts a level: it notes the time, records the start, saves the charged life on the device and
// tells the server.
void GameDates::enterLevel(int level)
{
    if (!user)
        return;
    // Read against ProgramMilliseconds, which uses the same clock, this gives the time spent in
    // the level.
    enter_level_time = MillisecondsSinceStart();
    level_writes.push_back({{"kind", "start"}, {"level", level}});
    // A time_act of 0 means that no refill countdown is running. One already running is kept,
    // because setting it anew would throw away the waiting time the player has behind him.
    if (user->time_act == 0)
        user->time_act = LivesClock();
    // The life is charged on the device while the level runs: a program ended inside the
    // level has spent it.
    setUserData(json::array({{{"name", "lives"}, {"value", user->life > 0 ? user->life - 1 : 0}}}));
    QueuedPut(Server::PUT_LEVEL_START, std::to_string(level), nullptr, true, true);
    QueuedPut(Server::PUT_USER_DATA, "", {{"timeact", user->time_act}}, true);
}

// Records the loss, saves the player and sends the result. The life count is not changed here; the
// method saves user->life as it finds it.
void GameDates::lostLevel(int level, const json& result)
{
    if (!user)
        return;
    level_writes.push_back({{"kind", "loss"}, {"level", level}, {"result", result}});
    // The countdown must be started before SetLifeNotification below, which works out the moment
    // of full lives from time_act.
    if (user->time_act == 0)
        user->time_act = LivesClock();
    setUserData();
    LifeTimerInstance()->SetLifeNotification();
    QueuedPut(Server::PUT_LEVEL_LOOSE, std::to_string(level), result, true, true);
    QueuedPut(Server::PUT_USER_DATA, "", {{"timeact", user->time_act}}, true);
}

// Saves without the lowered life that enterLevel passed to setUserData, and stores the scores as
// well. Unlike lostLevel it neither starts a countdown nor touches the notification.
void GameDates::wonLevel(int level, const json& result)
{
    if (!user)
        return;
    level_writes.push_back({{"kind", "win"}, {"level", level}, {"result", result}});
    setUserData();
    setScores();
    QueuedPut(Server::PUT_LEVEL_WIN, std::to_string(level), result, true, true);
    QueuedPut(Server::PUT_USER_DATA, "", {{"timeact", user->time_act}}, true);
}

// Saves the lives and sets the lives-full notification anew, since its time depends on the count.
// With localOnly the server is not told and level_writes gets no record.
void GameDates::saveLife(bool localOnly)
{
    if (!user)
        return;
    setUserData();
    LifeTimerInstance()->SetLifeNotification();
    if (!localOnly) {
        level_writes.push_back({{"kind", "lives"}, {"lives", user->life}});
        QueuedPut(Server::PUT_USER_DATA, "", {{"lives", user->life}}, true);
    }
}

// Call it after addCurrency, which changes only the model. The whole balance is sent, not the
// difference, so the last write to arrive decides.
void GameDates::saveMoney()
{
    if (!user)
        return;
    setUserData();
    QueuedPut(Server::PUT_USER_DATA, "", {{"ingameMoney", user->currency}}, true);
}

void GameDates::saveMusicAndSound()
{
    if (!user)
        return;
    // The switches are read from the running game into the model first. Without a game object the
    // model's present values are saved and sent.
    if (ZestrelGame* root = ZestrelGame::Instance()) {
        user->music = root->MusicEnabled() ? 1 : 0;
        user->sound = root->SFXEnabled() ? 1 : 0;
    }
    setUserData();
    QueuedPut(Server::PUT_USER_DATA, "", {{"music", user->music}, {"sound", user->sound}}, true);
}

void GameDates::RecievedLikeBonus()
{
    // Queued like every other write: a bonus sent offline must not be claimed twice.
    QueuedPut(Server::PUT_USER_DATA, "", {{"receivedLikeBonus", "1"}}, true);
}

// Takes one piece from the player's stock, saves the stock, reports the use and sends it.
void GameDates::useBooster(const std::string& productId)
{
    for (auto it = bought_boosters.begin(); it != bought_boosters.end(); ++it)
        if (it->id == productId) {
            it->quantity -= 1;
            // A spent entry leaves the list, so a quantity of 1 does not stay behind as 0. Erasing
            // makes the iterator invalid, which is why the loop must end right after it.
            if (it->quantity <= 0)
                bought_boosters.erase(it);
            break;
        }
    setProducts();
    if (const auto analytics = ZestrelGame::KontagentInstance(); analytics && user) {
        // This looks in the catalogue of boosters, not in the player's stock, so the price is
        // still found after the last piece has been erased above.
        const Booster* booster = getBooster(productId);
        const bool inLevel = ZestrelGame::GamePlayInstance() && ZestrelGame::GamePlayParametersInstance();
        analytics->customEvent("BoosterUsed", productId, "", LevelPlayed(),
            std::to_string(static_cast<long long>(user->level + 1)),
            booster ? std::to_string(std::llround(std::strtod(booster->price.c_str(), nullptr) * 100)) : "",
            {{"isPayer", user->is_payer},
                {"MovesLeft", inLevel ? std::to_string(ZestrelGame::GamePlayParametersInstance()->MovesLeft()) : ""}});
    }
    QueuedPut(Server::PUT_USE_PRODUCT, "", {{"productId", productId}}, true);
}

// Both limits must hold: the player has reached the booster's level, and that level lies within
// the chapters he has opened. With open_level 12, user->level must be at least 11, and the opened
// chapters must cover 12 levels. An unknown booster or a missing player gives false.
bool GameDates::boosterUnlocked(const std::string& productId) const
{
    const Booster* booster = getBooster(productId);
    return booster && user && booster->open_level <= user->level + 1 &&
        booster->open_level <= user->unlocked_locations * LEVELS_PER_LOCATION;
}

// Opens the next chapter. The count is raised first, and the saved data, the reports and the
// request all carry the new number: going from 1 to 2 sends chapter 2.
void GameDates::unlockChapter(const std::string& type)
{
    if (!user)
        return;
    user->unlocked_locations += 1;
    setUserData();
    const std::string count = std::to_string(static_cast<long long>(user->unlocked_locations));
    // Finds the first booster that opens at the player's next level, to be announced along with
    // the chapter. None is usual enough, and then only the location is announced.
    const Booster* opened = nullptr;
    for (const Booster& booster : boosters)
        if (booster.open_level == user->level + 1) {
            opened = &booster;
            break;
        }
    if (const auto social = ZestrelGame::FacebookInstance()) {
        social->ogAction("unlock", "location", count);
        if (opened)
            social->ogAction("unlock", "booster", opened->prod_id);
    }
    if (const auto analytics = ZestrelGame::KontagentInstance())
        analytics->customEvent("ChapterUnlock", type == UNLOCK_FRIENDS ? "Ask" : "Buy", "", count,
            std::to_string(static_cast<long long>(user->level + 1)), "", {{"isPayer", user->is_payer}});
    // A count of exactly 2 marks the first chapter opened beyond the starting one, so later
    // unlocks do not come here. The page tracking is for non-mobile builds, while the attribution
    // report below is made on every platform.
    if (user->unlocked_locations == 2 && !ZestrelGame::IsMobile()) {
        UtilFunctions::traceOnCanvas("UNLOCKING 2'nd location");
        PageTracking::TrackOnce(HubvaleConstants::FIRST_CHAPTER_UNLOCKED_ID, HubvaleConstants::FIRST_CHAPTER_UNLOCKED_SO);
    }
    if (user->unlocked_locations == 2) {
        AttributionOnceFlag::Report(std::string(MenuConstants::ADX_FIRST_CHAPTER_UNLOCKED));
    }
    // Queued like every other write: an unlock made offline is not lost.
    QueuedPut(Server::PUT_UNLOCK_CHAPTER, std::to_string(static_cast<long long>(user->unlocked_locations)),
        {{"type", type}}, true);
}

namespace {

// One search for the catalogue lists whose entries carry a prod_id. The first match wins and null
// means none. The result points into the list, so it is valid only until that list changes.
template <typename T>
const T* FindById(const std::vector<T>& list, const std::string& id)
{
    for (const T& entry : list)
        if (entry.prod_id == id)
            return &entry;
    return nullptr;
}

} // namespace

const Package* GameDates::getProduct(const std::string& id) const
{
    return FindById(packages, id);
}

const LifePackage* GameDates::getLifePackage(const std::string& id) const
{
    return FindById(life_packages, id);
}

const Consumable* GameDates::getConsumable(const std::string& id) const
{
    return FindById(consumables, id);
}

const Booster* GameDates::getBooster(const std::string& id) const
{
    return FindById(boosters, id);
}

// Changes the model and the display only; nothing is saved or sent until saveMoney is called. The
// amount is added as given, so a negative one lowers the balance.
void GameDates::addCurrency(double amount)
{
    if (!user)
        return;
    user->currency += amount;
    if (const auto ui = ZestrelGame::UIUpdater())
        ui->UpdateCash();
}

// The counterpart of addCurrency for coins, which likewise neither saves nor sends.
void GameDates::addCoins(double amount)
{
    if (!user)
        return;
    user->coins += amount;
    if (const auto ui = ZestrelGame::UIUpdater())
        ui->UpdateCoins();
}

// Without a server or a player it returns and calls neither callback, so a caller should not wait
// on them in that case.
void GameDates::buyItem(const std::string& productId, std::function<void(const json&)> onResult,
    std::function<void()> onError, const std::string& moneyKind)
{
    if (!server || !user)
        return;
    // The currency data is JSON itself. It is dumped and Base64-encoded so that it travels as one
    // plain string inside the request body.
    const std::string currency = SocialCurrency().dump();
    server->post(Server::POST_PRODUCTS, std::move(onResult), std::move(onError), "", "",
        {{"productId", productId}, {"ownerId", user->user_id}, {"platform", "flash"},
            {"currency_info", Server::Base64(currency)}, {"currency", moneyKind}},
        true);
}

// The caller supplies the complete body here, so unlike buyItem no player is needed.
void GameDates::buyPackage(std::function<void(const json&)> onResult, std::function<void()> onError, const json& body)
{
    if (server)
        server->post(Server::POST_PRODUCTS, std::move(onResult), std::move(onError), "", "", body, false);
}

// Takes both balances from a server answer or neither. It returns true only when they were taken,
// saved and shown.
bool GameDates::takeServerBalances(const json& properties)
{
    if (!user || !properties.is_object())
        return false;
    const auto money = properties.find("ingameMoney");
    const auto coins = properties.find("ingameCoins");
    // Both numbers are checked before either is stored: an answer with ingameMoney 50 and no
    // ingameCoins returns false and leaves both balances alone.
    if (money == properties.end() || !money->is_number() || coins == properties.end() || !coins->is_number())
        return false;
    user->currency = money->get<double>();
    user->coins = coins->get<double>();
    setUserData();
    if (const auto ui = ZestrelGame::UIUpdater()) {
        ui->UpdateCash();
        ui->UpdateCoins();
    }
    return true;
}

void GameDates::refreshBalances()
{
    if (!server || !user)
        return;
    // Only an answer for the player who asked: a sign-in may change him on the way.
    const std::string asked = user->user_id;
    std::weak_ptr<GameDates> weak = getInstance();
    // A failed request changes nothing, and so does an answer that takeServerBalances turns down.
    server->get(Server::GET_USER_DATA,
        [weak, asked](const json& answer) {
            const auto self = weak.lock();
            if (self && self->user && self->user->user_id == asked)
                self->takeServerBalances(ServerEnvelope::Record(answer));
        },
        [] {});
}

// Shares its starting point with enter_level_time, so the two can be subtracted.
double GameDates::ProgramMilliseconds() { return MillisecondsSinceStart(); }

// Joins a level's held scores with the names from getFriendName. A level that is held but has no
// scores gives an empty list without a new request.
std::vector<LevelFriendScore> GameDates::getFriendsPlayedOnLevel(int level) const
{
    for (const LevelHighScores& held : high_scores)
        if (held.level_number == level) {
            std::vector<LevelFriendScore> entries;
            for (const Score& score : held.scores)
                entries.push_back({getFriendName(score.user_id), score.user_id, score.score, score.position});
            return entries;
        }
    // Not known yet: asked for, and shown when the answer comes.
    const_cast<GameDates*>(this)->getNewHighScore(level);
    return {};
}

// Puts the player's new score into the list already held for the level. If the level is not held,
// nothing happens.
void GameDates::setHighScore(int level, double score)
{
    if (!user)
        return;
    for (LevelHighScores& held : high_scores) {
        if (held.level_number != level)
            continue;
        for (Score& entry : held.scores)
            if (entry.user_id == user->user_id) {
                // The score is replaced without a comparison, so the caller decides whether it is
                // a new best.
                entry.score = score;
                return;
            }
        const Score own{1, score, user->user_id};
        // The list holds no more than six through this method: with six entries the last one gives
        // way to the player, with fewer he is added at the end.
        if (held.scores.size() == 6)
            held.scores[5] = own;
        else
            held.scores.push_back(own);
        return;
    }
}
