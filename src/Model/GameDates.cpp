/*
 * Loads a player's data from the game server, keeps it in one shared model and tells the UI, the
 * map and the root when parts of it change. init settles who plays, going through registration
 * and, on a device, the replay of queued writes, until LoadMainData asks for the player's record.
 * onGameDataLoaded then builds user, on which later handlers rely, and starts the remaining reads.
 * Those handlers raise process_done through CountStep, which finishes the load when PROCESS_COUNT
 * is reached. Without a connection, a device reads stored copies and the page runs the same
 * handlers on empty answers.
 */
#include "Model/GameDates.h"

#include "Menu/MapPage.h"
#include "Menu/MapPage/Map.h"
#include "Menu/Menu.h"
#include "Model/SubLocationDates.h"
#include "Model/DeviceClock.h"
#include "Model/LifeTimer.h"
#include "Server/identity/NativeIdentifier.h"
#include "Server/push/PushSources.h"

#include "Common/Constants/CommonConstants.h"
#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Common/GameOptions/StartParams.h"
#include "Common/Utils/CRC32.h"
#include "Common/Utils/RandomSource.h"
#include "Common/Utils/TextFieldRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "Common/Constants/HubvaleConstants.h"
#include "Controllers/PageTracking.h"
#include "Controllers/PlatformUtility.h"
#include "IUIUpdater.h"
#include "Server/FacebookUserRegistration.h"
#include "Server/GuestLinkageHelper.h"
#include "Server/GuestSync.h"
#include "Server/UserSecrets.h"
#include "Server/NetStatusMonitor.h"
#include "Server/OfflineSync.h"
#include "Server/Server.h"
#include "Server/ServerEnvelope.h"
#include "ZestrelGame.h"
#include "billing/PurchaseManager.h"
#include "engine/anim/Clock.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <chrono>
#include <cmath>

using json = nlohmann::json;

namespace {

double SecondsSinceStart() { return DeviceClock::SteadySeconds(); }

const auto& List = ServerEnvelope::List;
const auto& Props = ServerEnvelope::Record;

double Num(const json& object, const char* name)
{
    return ServerEnvelope::Number(object, name);
}

std::string Str(const json& object, const char* name)
{
    return ServerEnvelope::Text(object, name);
}

// The levels whose friends' scores a load reads: around the player's next level.
Server::Options LoadedHighScores(int level)
{
    // Level 12 asks for 7 to 13; level 3 would start at -2 and is held at 1, so it asks for 1 to
    // 4.
    return {{"start", std::to_string(std::max(1, level - 5))}, {"end", std::to_string(level + 1)}};
}

} // namespace

const std::shared_ptr<GameDates>& GameDates::getInstance()
{
    static const std::shared_ptr<GameDates> instance = std::make_shared<GameDates>();
    return instance;
}

GameDates::GameDates()
{
    // make_shared needs a public constructor, so this flag is what stops a second model from being
    // made beside getInstance's.
    static bool made = false;
    if (made)
        throw std::logic_error("this is singleton");
    made = true;
    // The result is dropped on purpose: the call fixes the zero of the steady clock no later than
    // the creation of the model, unless a source is installed.
    SecondsSinceStart();
}

GameDates::~GameDates() = default;

void GameDates::Debug(const std::string& line)
{
    debug_log.push_back(line);
    UtilFunctions::WriteLog(line);
}

// A hyphen in the id marks a guest; LoadMainData and OnCredentialsRefused make the same test on
// the bare id. Before a record is loaded the answer is false.
bool GameDates::IsGuest()
{
    const auto& model = getInstance();
    return model->user && model->user->user_id.find('-') != std::string::npos;
}

// Returns a copy of the first entry whose stage is the level, or a null json if there is none.
// Entries without a stage are passed over, so they cannot match by a default number.
json GameDates::GetScoresByLevel(const json& list, int level)
{
    for (const json& element : list) {
        const json& properties = Props(element);
        if (properties.contains("stage") && ServerEnvelope::Whole(properties, "stage") == level)
            return properties;
    }
    return nullptr;
}

json GameDates::SocialCurrency() const
{
    if (!fb_me.empty() && fb_me[0].currency.is_object())
        return fb_me[0].currency;
    return json::object();
}

void GameDates::SetGuestProfile()
{
    SocialProfile guest;
    guest.uid = "asd";
    guest.currency = {{"user_currency", "USD"}, {"currency_exchange", 10}, {"currency_exchange_inverse", 0.1},
        {"usd_exchange", 1}, {"usd_exchange_inverse", 1}, {"currency_offset", 100}};
    // The guest replaces whatever social profile was held, and with in_game_friends empty
    // UpdateFriendsOnServer has nothing to send.
    fb_me = {guest};
    in_game_friends.clear();
    not_in_game_friends.clear();
    access_token = std::string(CommonConstants::PLACEHOLDER_TOKEN);
}

// The checksum depends on the id alone, so a player stays in his group from run to run. Buckets
// below 30 give "a", 30 to 59 "b" and the rest "def".
std::string GameDates::AudienceOf(const std::string& id)
{
    const auto bucket = CRC32::checkSum(std::string_view(id)) % 100;
    return bucket < 30 ? "a" : bucket < 60 ? "b" : "def";
}

// ---- Progress ----

void GameDates::CallbackOnProgress(std::function<void(double)> callback)
{
    _onProgress = std::move(callback);
    ReportProgress();
}

void GameDates::ReportProgress()
{
    if (!_onProgress)
        return;
    double ratio = static_cast<double>(process_done) / PROCESS_COUNT;
    // A finished load reports exactly 1 and sets the count back to zero for the next one. With no
    // callback set this is not reached, and the count stays until a callback is set or a new load
    // clears it.
    if (ratio > 0.99) {
        ratio = 1;
        process_done = 0;
    }
    // The call goes through a copy because the callback may itself set another one, which would
    // destroy the function while it runs.
    auto callback = _onProgress;
    callback(ratio);
}

// Completion is tested by equality, so it fires on the step that reaches PROCESS_COUNT and not on
// a later one. DataLoaded and the end marks run before ReportProgress, so the root knows of the
// data before the callback hears 1.
void GameDates::CountStep()
{
    ++process_done;
    if (process_done == PROCESS_COUNT) {
        Debug("GameDates: load complete");
        if (ZestrelGame* root = ZestrelGame::Instance())
            root->DataLoaded();
        kontagentLoadEnd();
        hubvaleLoadEnd();
        // HasBonusLocation returns the map's number, with 0 meaning none.
        if (!ZestrelGame::IsMobile())
            if (const int map = HasBonusLocation())
                SubLocationDates::getInstance()->Load(server, map);
        // Receipts paid for in an earlier run and never credited go to the server now.
        PurchaseManager::getInstance().ResendPendingReceipts();
    }
    ReportProgress();
}

// ---- Load sequence ----

const std::shared_ptr<LifeTimer>& GameDates::LifeTimerInstance()
{
    if (!mLifeTimer)
        mLifeTimer = std::make_shared<LifeTimer>();
    if (const auto clock = ZestrelGame::RootClock())
        if (!clock->contains(mLifeTimer.get()))
            clock->add(mLifeTimer);
    return mLifeTimer;
}

void GameDates::init(bool guest)
{
    Debug(std::string("GameDates::init guest=") + (guest ? "true" : "false"));
    LifeTimerInstance();
    process_done = 0;
    mGuestLoad = guest;
    if (!ZestrelGame::IsMobile()) {
        const std::string id = SocialUserId();
        if (guest) {
            // A page's guest is a guest of the game server, registered once as on a device;
            // when the server cannot register him he still plays, as a new player.
            GuestSync::WebGuestStart(id);
            // A guest whose secret is already held was registered before and loads directly. The
            // registration's result is ignored, so loading goes on either way.
            if (!UserSecrets::Get(id).empty())
                LoadMainData(id);
            else
                GuestSync::RegisterGuest(id, [this, id](bool) { LoadMainData(id); });
            return;
        }
        // The page's player signs his requests with a secret of his own, as on a device; what
        // this browser's guest played since he last logged in goes into his account first.
        FacebookUserRegistration::Register(access_token, [this] { StartGuestSync(); });
        return;
    }
    // Created on devices only, which is why LoadMainData tests offline_sync before using it.
    if (!offline_sync)
        offline_sync = OfflineSync::Create();
    if (guest) {
        CheckOfflineData(true);
        return;
    }
    FacebookUserRegistration::Register(access_token, [this] { CheckOfflineData(false); });
}

// Gets a new secret for the social player now playing and loads his record again. A refusal that
// names another id, such as a late answer for an earlier player, is ignored.
void GameDates::OnCredentialsRefused(const std::string& userId)
{
    // A guest's secret is his only proof; a social player proves himself again by his token.
    if (userId.empty() || userId != current_user_id || userId.find('-') != std::string::npos || access_token.empty())
        return;
    const double now = SecondsSinceStart();
    // One renewal runs at a time, and the next has to wait out the pause. Otherwise a server that
    // refuses the new secret too would cause an endless round of registering and loading.
    if (mRenewingCredentials || now - mCredentialsRenewedAt < CREDENTIALS_RENEWAL_PAUSE)
        return;
    mRenewingCredentials = true;
    mCredentialsRenewedAt = now;
    engine::Log::warning("GameDates: the game server refused the credentials of " + userId + "; registering again");
    UserSecrets::Set(userId, "");
    // LoadMainData goes through the whole sequence again, so its steps have to count from zero.
    process_done = 0;
    std::weak_ptr<GameDates> weak = getInstance();
    FacebookUserRegistration::Register(access_token, [weak, userId] {
        const auto self = weak.lock();
        if (!self)
            return;
        self->mRenewingCredentials = false;
        // The player may have changed while the registration ran. The renewal flag is cleared in
        // that case too, but the old player is not loaded.
        if (self->current_user_id == userId)
            self->LoadMainData(userId);
    });
}

// Replays the queued writes of both linked identities, the social account and the guest, before
// the record is read, so that the answer can already include them.
void GameDates::CheckOfflineData(bool guest)
{
    std::string socialId;
    std::string guestId;
    if (!guest) {
        socialId = SocialUserId();
        guestId = GuestLinkageHelper::GetGuestByFacebook(socialId);
    } else {
        socialId = GuestLinkageHelper::GetFacebookByGuest();
        guestId = GuestLinkageHelper::GetGuest();
    }
    // Two completions are expected, one for each identity, and a missing id counts as done at
    // once. The count is set before either replay starts because OnReplayDone can run inside the
    // calls below: with both ids empty it goes from 2 to 0 right here.
    offline_pending_requests = 2;
    const auto replay = [this, guest](const std::string& id) {
        offline_sync->current_user = id;
        offline_sync->Guest = guest;
        offline_sync->DoneCallback = [this](bool) { OnReplayDone(); };
        offline_sync->trySync();
    };
    if (!socialId.empty())
        replay(socialId);
    else
        OnReplayDone();
    // A guest the server does not know yet is registered first; his replay then starts whatever
    // the result was.
    if (guestId.empty())
        OnReplayDone();
    else if (!GuestLinkageHelper::IsGuestRegistered(guestId))
        GuestSync::RegisterGuest(guestId, [replay, guestId](bool) { replay(guestId); });
    else
        replay(guestId);
}

void GameDates::OnReplayDone()
{
    --offline_pending_requests;
    if (offline_pending_requests != 0)
        return;
    StartGuestSync();
}

// A guest load passes an empty social id. The id that comes back through the callback, not the one
// passed in, is the player who gets loaded.
void GameDates::StartGuestSync()
{
    guest_sync = GuestSync::Create();
    const std::string socialId = mGuestLoad ? std::string() : SocialUserId();
    guest_sync->onStart(mGuestLoad, [this](const std::string& id) { LoadMainData(id); }, socialId);
}

void GameDates::LoadMainData(const std::string& userId)
{
    Debug("GameDates::LoadMainData " + userId);
    MenuParameters::guest_loaded = userId.find('-') != std::string::npos;
    current_user_id = userId;
    // Assumed until a read fails; LoadWithoutServer takes it back. onGameDataLoaded picks its
    // branch by this flag.
    server_connection = true;
    // The server object carries the id and the token, so each load makes a new one instead of
    // changing the old.
    server = std::make_shared<Server>(userId, access_token);
    // Writes of this run queue under this player: the queue replays them when the connection returns.
    if (offline_sync)
        offline_sync->current_user = userId;
    if (ZestrelGame::IsMobile() && !device_registered)
        RegisterDevice();
    if (userId.find('-') == std::string::npos)
        UpdateFriendsOnServer();
    kontagentLoadStart(userId);
    hubvaleLoadStart();
    const auto monitor = ZestrelGame::NetStatusMonitorInstance();
    // A device known to be offline goes straight to its stored copy and does not wait for a
    // request to fail.
    if (ZestrelGame::IsMobile() && monitor && !monitor->isConnected()) {
        getGameDataFromSO();
        return;
    }
    // Requests hold the model weakly, so an answer that comes after it is gone is dropped.
    std::weak_ptr<GameDates> weak = getInstance();
    server->get(Server::GET_USER_DATA,
        [weak](const json& answer) {
            if (const auto self = weak.lock())
                self->onGameDataLoaded(answer);
        },
        [weak] {
            const auto self = weak.lock();
            if (!self)
                return;
            if (ZestrelGame::IsMobile())
                self->getGameDataFromSO();
            else
                self->LoadWithoutServer();
        });
}

void GameDates::hubvaleLoadStart()
{
    if (!ZestrelGame::IsMobile())
        PageTracking::TrackOnce(HubvaleConstants::FLASH_LOAD_START_ID, HubvaleConstants::FLASH_LOAD_START_SO);
}

void GameDates::hubvaleLoadEnd()
{
    if (!ZestrelGame::IsMobile())
        PageTracking::TrackOnce(HubvaleConstants::FLASH_LOAD_END_ID, HubvaleConstants::FLASH_LOAD_END_SO);
}

void GameDates::LoadWithoutServer()
{
    // The web page keeps no copies: a player the server cannot answer for plays this
    // session as a new player rather than not at all.
    server_connection = false;
    // The record has the shape of a server answer, so the usual handler can read it.
    // server_connection is cleared beforehand because that handler would otherwise send the
    // remaining requests.
    onGameDataLoaded({{"properties", {{"userId", current_user_id}, {"firstname", "You"}, {"ingameMoney", 5},
                                         {"lives", 5}, {"totalLives", 5}, {"locale", "en"}, {"unlockedLocations", 1},
                                         {"music", 1}, {"sound", 1}, {"timestamp", std::round(std::chrono::duration<double>(
                                             std::chrono::system_clock::now().time_since_epoch()).count())},
                                         {"audienceTag", AudienceOf(current_user_id)}}}});
}

void GameDates::RegisterDevice()
{
    // Set before the token arrives, so a second load in the same run does not ask for it again.
    device_registered = true;
    MenuParameters::debug_string = current_user_id;
    if (!token_getter)
        token_getter = std::make_shared<TokenGetter>();
    std::weak_ptr<GameDates> weak = getInstance();
    token_getter->init([weak](const std::string& token) {
        if (const auto self = weak.lock())
            self->tokenReady(token);
    });
}

void GameDates::ForgetRunRegistrations()
{
    device_registered = false;
    token_getter.reset();
    mRenewingCredentials = false;
    // Minus the pause lets a refusal through even at clock zero: 0 - (-pause) equals the pause and
    // is not below it.
    mCredentialsRenewedAt = -CREDENTIALS_RENEWAL_PAUSE;
}

// Runs whenever the token comes, so it registers the device for the player current at that moment,
// not the one who was playing when it was asked for.
void GameDates::tokenReady(const std::string& token)
{
    MenuParameters::debug_string += "\n" + current_user_id;
    if (!server)
        return;
    // Kindle is tested before Android, so a device that answers to both is sent as "kindle". Other
    // platforms send an empty text.
    const std::string platform = PlatformUtility::isIOS() ? "ios" : PlatformUtility::isKindleFire() ? "kindle"
        : PlatformUtility::isAndroid()                         ? "android"
                                                               : "";
    // The "mac" field carries the value of getDeviceId; it stays empty on a local build or when
    // there is no id.
    std::string mac;
    if (!StartParams::IsLocalBuild())
        if (const auto id = IdentifierInstance()->getDeviceId())
            mac = *id;
    server->put(Server::PUT_DEVICES, nullptr, nullptr, "", "", "",
        {{"userId", current_user_id}, {"deviceId", token}, {"platform", platform}, {"mac", mac}});
}

void GameDates::SocialFriendsArrived()
{
    // As a start does with the friends: the server is told them, then the friends who play
    // and their scores are read again, and what shows them is built anew.
    if (ZestrelGame* root = ZestrelGame::Instance())
        root->SocialFriendsChanged();
    if (!server || IsGuest())
        return;
    std::weak_ptr<GameDates> weak = getInstance();
    // The friends are read only after the server has taken the new list, or its answer would still
    // be based on the old one.
    UpdateFriendsOnServer([weak] {
        if (const auto self = weak.lock())
            self->ReadFriendsAgain();
    });
}

// Refreshes friends and high scores outside a load. It calls ReadFriends instead of onFriends and
// passes false to onHighScores, so process_done does not move. A failed request has no handler and
// leaves the held lists as they are.
void GameDates::ReadFriendsAgain()
{
    if (!server || !user)
        return;
    std::weak_ptr<GameDates> weak = getInstance();
    server->get(Server::GET_USER_FRIENDS,
        [weak](const json& answer) {
            const auto self = weak.lock();
            if (!self)
                return;
            self->ReadFriends(answer);
            if (const auto menu = ZestrelGame::MenuInstance(); menu && menu->HasMapPage())
                if (const auto& map = menu->GetMapPage()->mMapPageContent->MapInstance())
                    map->updateAvatars();
        },
        nullptr);
    const int level = static_cast<int>(user->level);
    server->get(Server::GET_HIGH_SCORES,
        [weak](const json& answer) {
            if (const auto self = weak.lock())
                self->onHighScores(answer, false);
        },
        nullptr, "", "", "", LoadedHighScores(level));
}

// Runs then on both paths: at once when there are no friends to send, otherwise when the put
// reports back, whatever its result.
void GameDates::UpdateFriendsOnServer(std::function<void()> then)
{
    json list = json::array();
    for (const SocialFriend& entry : in_game_friends)
        list.push_back({{"name", entry.name}, {"id", entry.uid}});
    if (list.empty()) {
        if (then)
            then();
        return;
    }
    TrackedPut(Server::PUT_FRIENDS, "", list, [then = std::move(then)](bool) {
        if (then)
            then();
    });
}

void GameDates::onGameDataLoaded(const json& answer)
{
    Debug("GameDates::onGameDataLoaded step " + std::to_string(process_done));
    const std::string oldLocale = user && user->locale ? *user->locale : std::string();
    const bool hadScores = user && user->HasScores();
    std::vector<LevelConf> heldScores;
    // Copied out now, because user is replaced just below and the old record goes with it.
    if (hadScores)
        heldScores = user->scores();
    user = User::FromProperties(Props(answer));
    // The lives clock runs from this answer's arrival, not from the program's start.
    mUserAnswerArrived = SecondsSinceStart();
    // A reloaded record keeps the scores held until its own scores step replaces them.
    if (hadScores)
        user->SetScores(std::move(heldScores));
    if (!oldLocale.empty() && user->locale && oldLocale != *user->locale)
        TextFieldRoutines::HandleLocaleChanged();
    // A level beyond the unlocked locations raises their number to fit. If a location had 20
    // levels, level 45 with 2 unlocked would give ceil(2.25) = 3.
    if (user->level > user->unlocked_locations * LEVELS_PER_LOCATION)
        user->unlocked_locations = std::ceil(user->level / LEVELS_PER_LOCATION);
    // A player who stands exactly at the end of his last location gets the next one free while he
    // is below the auto-unlock limit. This comes after the correction above, so it works on the
    // raised number.
    if (user->level == user->unlocked_locations * LEVELS_PER_LOCATION &&
        user->unlocked_locations < StartParams::LocationAutoUnlock())
        user->unlocked_locations += 1;
    const auto common = ZestrelGame::CommonParametersInstance();
    // Needs both the local first-run mark and level 0, so a player with progress who starts on a
    // new device does not count as new.
    FirstTimeEnter = common && common->UserEnterFirstTime() && user->level == 0;
    if (server_connection)
        kontagentUserLogedIn();
    setUserData();
    LifeTimerInstance()->SetLifeNotification();
    if (const auto ui = ZestrelGame::UIUpdater()) {
        ui->UpdateCash();
        ui->UpdateCoins();
        ui->UpdateLife();
        ui->UpdateButtons();
    }
    if (ZestrelGame* root = ZestrelGame::Instance()) {
        root->SetMusicEnabled(user->music == 1);
        root->SetSFXEnabled(user->sound == 1);
    }
    // The record is a step of its own, counted before the other parts are read.
    CountStep();

    if (!server_connection && !ZestrelGame::IsMobile()) {
        // Empty lists go through the normal handlers, so the model is filled and the steps are
        // counted as after a real answer. The products step has no such handler call here and is
        // counted by hand.
        const json empty = {{"properties", json::array()}};
        onFriends(empty);
        onScores(empty);
        onHighScores(empty, true);
        ReadOfflineProducts();
        CountStep();
        onConfig(json::object());
        onUnlocks(empty);
        onProducts(empty);
        return;
    }
    if (!server_connection) {
        getFriendsFromSO();
        getScoresFromSO();
        getHighScoresFromSO();
        getProductsAvailableFromSO();
        getConfigFromSO();
        getUnlocksFromSO();
        getProductsFromSO();
        return;
    }
    std::weak_ptr<GameDates> weak = getInstance();
    // step and fallback turn a member function into a request callback that does nothing once the
    // model is gone. A failed read falls back to the stored copy of that part alone.
    const auto step = [weak](void (GameDates::*method)(const json&)) {
        return [weak, method](const json& a) {
            if (const auto self = weak.lock())
                (self.get()->*method)(a);
        };
    };
    const auto fallback = [weak](void (GameDates::*method)()) {
        return [weak, method] {
            if (const auto self = weak.lock())
                (self.get()->*method)();
        };
    };
    server->get(Server::GET_USER_FRIENDS, step(&GameDates::onFriends), fallback(&GameDates::getFriendsFromSO));
    server->get(Server::GET_USER_SCORES, step(&GameDates::onScores), fallback(&GameDates::getScoresFromSO));
    const int level = static_cast<int>(user->level);
    server->get(Server::GET_HIGH_SCORES,
        [weak](const json& a) {
            if (const auto self = weak.lock())
                self->onHighScores(a, true);
        },
        fallback(&GameDates::getHighScoresFromSO), "", "", "",
        LoadedHighScores(level));
    server->get(Server::GET_PRODUCTS_AVAILABLE, step(&GameDates::onProductsAvailable),
        fallback(&GameDates::getProductsAvailableFromSO));
    server->get(Server::GET_CONFIG, step(&GameDates::onConfig), fallback(&GameDates::getConfigFromSO));
    server->get(Server::GET_UNLOCKS, step(&GameDates::onUnlocks), fallback(&GameDates::getUnlocksFromSO));
    server->get(Server::GET_PRODUCTS, step(&GameDates::onProducts), fallback(&GameDates::getProductsFromSO));
    // This request and the settings below count no step, so the load can finish without their
    // answers.
    server->get(Server::GET_UPDATES, nullptr, nullptr);
    server->get(Server::GET_USER_SETTINGS, [](const json& a) {
        const json& properties = Props(a);
        if (!properties.contains("og_explicit"))
            return;
        // Splits at commas and keeps empty parts: "a,,b" gives three entries and an empty text
        // gives one empty entry. An answer without the key returns above and leaves the old list
        // standing.
        MenuParameters::og_actions_explicit.clear();
        const std::string text = Str(properties, "og_explicit");
        std::size_t at = 0;
        while (at <= text.size()) {
            const auto comma = text.find(',', at);
            MenuParameters::og_actions_explicit.push_back(text.substr(at, comma - at));
            if (comma == std::string::npos)
                break;
            at = comma + 1;
        }
    }, nullptr);
}

void GameDates::onFriends(const json& answer)
{
    Debug("GameDates::onFriends step " + std::to_string(process_done));
    ReadFriends(answer);
    CountStep();
}

void GameDates::ReadFriends(const json& answer)
{
    friends.clear();
    // Set for an empty answer too, so having no friends can be told from not having read them yet.
    friends_loaded = true;
    for (const json& element : List(answer)) {
        const json& p = Props(element);
        friends.push_back({Str(p, "userId"), Str(p, "firstname"), Num(p, "actionTimer"), ServerEnvelope::Count(p, "level")});
    }
    setFriends();
}

// Builds the list in level order, with level n at index n - 1, however the answer is sorted. It
// reads user, so it must not run before onGameDataLoaded.
void GameDates::onScores(const json& answer)
{
    Debug("GameDates::onScores step " + std::to_string(process_done));
    std::vector<LevelConf> list;
    const int passed = static_cast<int>(user->level);
    for (int n = 1; n <= passed; ++n) {
        const json entry = GetScoresByLevel(List(answer), n);
        if (entry.is_null()) {
            // A passed level the server has no result for still shows as passed.
            const double score = 2000 + std::round(RandomSource::Next() * 18000);
            const int stars = static_cast<int>(std::ceil(RandomSource::Next() * 3));
            list.push_back({score, stars});
        } else
            list.push_back({Num(entry, "score"), ServerEnvelope::Whole(entry, "earned")});
    }
    // The level after the last passed one gets an empty result, so a player at level 3 holds four
    // entries.
    list.push_back({0, 0});
    user->SetScores(std::move(list));
    setScores();
    CountStep();
}

// Merges by level: an answered level replaces the held entry and other levels stay, since requests
// cover only a range. A level without a scores array is held with an empty list. countStep is true
// only for reads that belong to a load.
void GameDates::onHighScores(const json& answer, bool countStep)
{
    for (const json& element : List(answer)) {
        const json& p = Props(element);
        LevelHighScores entry;
        entry.level_number = ServerEnvelope::Whole(p, "level");
        if (p.contains("scores") && p["scores"].is_array())
            for (const json& s : p["scores"])
                entry.scores.push_back({ServerEnvelope::Whole(s, "position"), Num(s, "score"), Str(s, "userId")});
        bool replaced = false;
        for (LevelHighScores& held : high_scores)
            if (held.level_number == entry.level_number) {
                held = entry;
                replaced = true;
                break;
            }
        if (!replaced)
            high_scores.push_back(std::move(entry));
    }
    setHighScores();
    if (countStep)
        CountStep();
}

void GameDates::getNewHighScore(int level)
{
    high_score_requests.push_back(level);
    // Noted when asking, not when the answer comes, so HighScoresShowing does not send the same
    // request again while one is under way.
    mHighScoresAskedAt[level] = SecondsSinceStart();
    if (!server)
        return;
    std::weak_ptr<GameDates> weak = getInstance();
    server->get(Server::GET_HIGH_SCORES,
        [weak, level](const json& a) {
            const auto self = weak.lock();
            if (!self)
                return;
            self->onHighScores(a, false);
            // An answer without the level says nobody has scored there yet: keep that, or
            // every reader asks again and again.
            const bool known = std::any_of(self->high_scores.begin(), self->high_scores.end(),
                [level](const LevelHighScores& held) { return held.level_number == level; });
            if (!known)
                self->high_scores.push_back({level, {}});
        },
        nullptr, "", "", "", {{"start", std::to_string(level)}, {"end", std::to_string(level)}});
}

void GameDates::HighScoresShowing(int level)
{
    const auto held = std::find_if(high_scores.begin(), high_scores.end(),
        [level](const LevelHighScores& entry) { return entry.level_number == level; });
    // Only a level held with an empty list can be asked for again here; one that is not held, or
    // that has scores, is left alone.
    if (held == high_scores.end() || !held->scores.empty())
        return;
    // An empty list from a copy of an earlier run is as old as can be.
    const auto asked = mHighScoresAskedAt.find(level);
    if (asked == mHighScoresAskedAt.end() || SecondsSinceStart() - asked->second >= EMPTY_HIGH_SCORES_AGE)
        getNewHighScore(level);
}

void GameDates::onConfig(const json& answer)
{
    const json& p = Props(answer);
    // Starting from a fresh record drops values of an earlier answer and puts audience_tag back to
    // its default, which then selects the group under "versions".
    config = Config{};
    config.app_url = Str(p, "appUrl");
    config.facebook_app_namespace = Str(p, "facebookAppNamespace");
    config.cdn_url = Str(p, "cdnUrl");
    config.version_prefix = Str(p, "versionPrefix");
    if (p.contains("versions") && p["versions"].is_object() && p["versions"].contains(config.audience_tag)) {
        const json& group = p["versions"][config.audience_tag];
        if (group.is_object() && group.contains("startParams") && group["startParams"].is_object())
            config.version = Str(group["startParams"], "feedAssets");
    }
    // Nothing is put between cdn_url and version_prefix, so a slash there has to come from the
    // values. Prefix "v", version "7" and tag "a" end the address in "v-7/a/".
    config.facebook_assets_url = "http://" + config.cdn_url + config.version_prefix + "-" + config.version + "/" +
        config.audience_tag + "/";
    setConfig();
    CountStep();
}

void GameDates::onUnlocks(const json& answer)
{
    unlocks.clear();
    for (const json& element : List(answer))
        if (unlocks.size() < 3)
            unlocks.push_back(Str(Props(element), "fromUserId"));
    setUnlocks();
    // A map already on show rebuilds its gates with them.
    if (const auto menu = ZestrelGame::MenuInstance(); menu && menu->HasMapPage())
        if (const auto& map = menu->GetMapPage()->mMapPageContent->MapInstance())
            map->updateLocationLockers();
    CountStep();
}

void GameDates::onProducts(const json& answer)
{
    bought_boosters.clear();
    for (const json& element : List(answer)) {
        const json& p = Props(element);
        // The quantity sits in a second "properties" object inside the entry's own. When that is
        // missing, an empty object stands in, so the product is still listed.
        const json value = p.contains("properties") && p["properties"].is_object() ? p["properties"] : json::object();
        bought_boosters.push_back({Str(p, "productId"), Num(value, "value")});
    }
    setProducts();
    CountStep();
}

// Continues the record's timestamp by the steady time passed since the answer arrived, so changing
// the device's wall clock does not move it. A timestamp of 1000 that arrived at second 12 reads
// 1060 at second 72.4. Without a user it is 0.
double GameDates::LivesClock() const
{
    if (!user)
        return 0;
    return std::round(user->timestamp + (SecondsSinceStart() - mUserAnswerArrived));
}
