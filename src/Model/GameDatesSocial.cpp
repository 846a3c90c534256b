// The player model's social side: the inbox, gifts and requests, friends on the map, names
// and pictures, and the twelve-hour rule of life gifts.
#include "Model/GameDates.h"
#include "Server/kontagent/EventConstants.h"

#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Common/Constants/CommonConstants.h"
#include "Common/Constants/MenuConstants.h"
#include "Common/GameOptions/StartParams.h"
#include "IUIUpdater.h"
#include "Menu/MapPage.h"
#include "Menu/MapPage/Map.h"
#include "Menu/MapPlayerData.h"
#include "Menu/Menu.h"
#include "Server/NetStatusMonitor.h"
#include "Server/Server.h"
#include "Server/ServerEnvelope.h"
#include "Server/kontagent/AbstractKontagent.h"
#include "ZestrelGame.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cmath>

using json = nlohmann::json;

namespace {

// Counts as connected when no monitor exists yet, so a missing monitor does not block the network
// actions that ask here.
bool Online()
{
    const auto monitor = ZestrelGame::NetStatusMonitorInstance();
    return !monitor || monitor->isConnected();
}

// Gives the level number as text for analytics, or "0" when no level is running or its parameters
// are missing.
std::string LevelPlayedText()
{
    const auto parameters = ZestrelGame::GamePlayParametersInstance();
    return ZestrelGame::GamePlayInstance() && parameters ? std::to_string(parameters->CurrentLevelNum()) : "0";
}

// Redraws the chapter gates on the map after the unlock list has changed. It does nothing while
// the menu, its map page or the map itself does not exist, so it may be called from an answer that
// arrives on any screen.
void RebuildGates()
{
    const auto menu = ZestrelGame::MenuInstance();
    if (!menu || !menu->HasMapPage())
        return;
    if (const auto& map = menu->GetMapPage()->mMapPageContent->MapInstance())
        map->updateLocationLockers();
}

} // namespace

// The first entry of fb_me is the signed-in social account. An empty list gives an empty id.
std::string GameDates::SocialUserId() const
{
    return fb_me.empty() ? std::string() : fb_me[0].uid;
}

// ---- Inbox ----

void GameDates::getInbox(std::function<void()> onDone, std::function<void()> onError)
{
    // There is one callback slot: a second call before the first answer replaces the callback, and
    // both answers then run the newer one. The slot is filled even when there is no server and
    // onError is called at once.
    inboxCallBack = std::move(onDone);
    if (!server) {
        if (onError)
            onError();
        return;
    }
    // The answer may come after the model is gone, so the handlers hold a weak pointer and give up
    // when it cannot be locked.
    std::weak_ptr<GameDates> weak = getInstance();
    server->get(Server::GET_INBOX,
        [weak](const json& answer) {
            const auto self = weak.lock();
            if (!self)
                return;
            // The old lists are cleared only once a new answer is here, so a failed request leaves
            // the former inbox standing.
            self->inbox_gifts.clear();
            self->inbox_requests.clear();
            for (const json& group : ServerEnvelope::List(answer)) {
                // A group names its kind in the first element of its "class" array. A missing,
                // empty or non-text class gives an empty kind, which matches neither list below,
                // so the whole group is passed over.
                const json kinds = group.is_object() ? group.value("class", json::array()) : json::array();
                const std::string kind = kinds.is_array() && !kinds.empty() && kinds[0].is_string()
                    ? kinds[0].get<std::string>()
                    : std::string();
                for (const json& element : ServerEnvelope::List(group)) {
                    const json& p = ServerEnvelope::Record(element);
                    const std::string type = ServerEnvelope::Text(p, "type");
                    // Gifts of type "coins" are left out of the inbox on purpose of this test:
                    // they match neither branch and are not counted in MapPlayerData either.
                    if (kind == "gift" && type != "coins")
                        self->inbox_gifts.push_back({ServerEnvelope::Text(p, "id"), ServerEnvelope::Number(p, "value"),
                            ServerEnvelope::Text(p, "fromUserId"), type, true});
                    else if (kind == "request")
                        self->inbox_requests.push_back(
                            {ServerEnvelope::Text(p, "id"), ServerEnvelope::Text(p, "fromUserId"), type, true});
                }
            }
            // The map reads its counters from these static copies, so they are set before
            // UpdateInbox is called below.
            MapPlayerData::inbox_gifts = static_cast<int>(self->inbox_gifts.size());
            MapPlayerData::inbox_requests = static_cast<int>(self->inbox_requests.size());
            // The unlock helpers are fetched by a second request, started only after the first has
            // succeeded. The inbox callback below does not wait for it. With no error handler, a
            // failure keeps the former helpers and the gates as they are.
            self->server->get(Server::GET_UNLOCKS,
                [weak](const json& unlocksAnswer) {
                    const auto model = weak.lock();
                    if (!model)
                        return;
                    // At most three helpers are kept, in the order of the answer: with five
                    // entries the last two are dropped. The copy in MapPlayerData must be set
                    // before RebuildGates, which redraws the map's gates.
                    model->unlocks.clear();
                    for (const json& element : ServerEnvelope::List(unlocksAnswer))
                        if (model->unlocks.size() < 3)
                            model->unlocks.push_back(
                                ServerEnvelope::Text(ServerEnvelope::Record(element), "fromUserId"));
                    MapPlayerData::unlocks = model->unlocks;
                    RebuildGates();
                },
                nullptr);
            if (const auto ui = ZestrelGame::UIUpdater())
                ui->UpdateInbox();
            if (self->inboxCallBack) {
                // The callback runs from a copy, because it may call getInbox again and so replace
                // the stored function while it is still running.
                auto callback = self->inboxCallBack;
                callback();
            }
        },
        std::move(onError));
}

// Sends a PUT and reports its outcome as one yes or no: true on an answer, false on an error,
// without a server, or when the request could not be sent. An empty onDone is allowed.
void GameDates::TrackedPut(const std::string& selector, const std::string& pathId, const json& body, WriteDone onDone)
{
    if (!server) {
        if (onDone)
            onDone(false);
        return;
    }
    // Both handlers and the check after the call need the same callback, so it is moved into
    // shared storage that lives as long as the last of them.
    auto done = std::make_shared<WriteDone>(std::move(onDone));
    const std::string unsent = server->put(selector,
        [done](const json&) {
            if (*done)
                (*done)(true);
        },
        [done] {
            if (*done)
                (*done)(false);
        },
        "", "", pathId, body);
    // Offline nothing goes and nothing answers.
    if (!unsent.empty() && *done)
        (*done)(false);
}

// All receivers travel in one request body, while level_writes gets a separate record for each of
// them. Those records are made before sending and stay whatever the outcome. An empty list sends
// nothing and reports true.
void GameDates::sendGift(const std::vector<std::string>& userIds, const std::string& type, const std::string& value,
    WriteDone onDone)
{
    json body = json::array();
    for (const std::string& id : userIds) {
        body.push_back({{"toUserId", id}, {"type", type}, {"value", value}});
        level_writes.push_back({{"kind", "gift"}, {"toUserId", id}, {"type", type}, {"value", value}});
    }
    if (body.empty()) {
        if (onDone)
            onDone(true);
        return;
    }
    TrackedPut(Server::PUT_GIFT, "", body, std::move(onDone));
}

// Works like sendGift, with one body for all receivers and true for an empty list, but carries no
// value and leaves no record in level_writes.
void GameDates::sendRequest(const std::vector<std::string>& userIds, const std::string& type, WriteDone onDone)
{
    json body = json::array();
    for (const std::string& id : userIds)
        body.push_back({{"toUserId", id}, {"type", type}});
    if (body.empty()) {
        if (onDone)
            onDone(true);
        return;
    }
    TrackedPut(Server::PUT_REQUESTS, "", body, std::move(onDone));
}

namespace {

// Entry ids come from answers: one that cannot stand as a single path segment is not sent.
bool UsableEntryId(const std::string& id)
{
    return !Server::PathSegment(id).empty();
}

} // namespace

// Each id goes out as its own request with no handlers, so the caller learns nothing of the
// outcome. Ids that cannot form a path segment are skipped.
void GameDates::enableGifts(const std::vector<std::string>& ids)
{
    for (const std::string& id : ids)
        if (server && UsableEntryId(id))
            server->put(Server::PUT_ENABLE_GIFT, nullptr, nullptr, "", "", id);
}

// Sends one request per usable id and calls onDone once, after the last outcome. Nothing asked
// for, an empty list, counts as done and reports true; a list with no usable id reports false.
void GameDates::enableRequests(const std::vector<std::string>& ids, WriteDone onDone)
{
    std::vector<std::string> usable;
    for (const std::string& id : ids)
        if (UsableEntryId(id))
            usable.push_back(id);
    // Done once every entry has been answered, stored only when each was.
    struct Count {
        std::size_t left;
        bool stored = true;
        WriteDone done;
    };
    // The counter starts at the full number before the first request goes out. TrackedPut can
    // report a failure at once, inside the loop below, and a counter raised step by step would
    // then reach zero too early. With two ids it runs 2, 1, 0, and only the last step calls done.
    auto count = std::make_shared<Count>(Count{usable.size(), true, std::move(onDone)});
    if (usable.empty()) {
        if (count->done)
            count->done(ids.empty());
        return;
    }
    for (const std::string& id : usable)
        TrackedPut(Server::PUT_ENABLE_REQUEST, id, nullptr, [count](bool stored) {
            // One failure holds for the whole batch: once stored is false, later successes cannot
            // turn it back.
            count->stored = count->stored && stored;
            if (--count->left == 0 && count->done)
                count->done(count->stored);
        });
}

void GameDates::deleteGifts(const std::vector<std::string>& ids)
{
    for (const std::string& id : ids)
        if (server && UsableEntryId(id))
            server->del(Server::DEL_GIFTS, nullptr, nullptr, "", "", id);
}

void GameDates::deleteRequests(const std::vector<std::string>& ids)
{
    for (const std::string& id : ids)
        if (server && UsableEntryId(id))
            server->del(Server::DEL_REQUESTS, nullptr, nullptr, "", "", id);
}

// Takes a life gift in two stages: the server must first confirm the entry, and only then is the
// life added here. A failure therefore leaves the player's lives as they were. onDone gets true
// only after the life has been added and saved.
void GameDates::acceptLifeGift(const std::string& giftId, std::function<void(bool)> onDone)
{
    // Holds its own copy of onDone, so the early exit and both handlers can each use it, and an
    // empty onDone needs checking in one place only.
    const auto finish = [onDone](bool accepted) {
        if (onDone)
            onDone(accepted);
    };
    if (!server || !user || !UsableEntryId(giftId) || !Online()) {
        finish(false);
        return;
    }
    std::weak_ptr<GameDates> weak = getInstance();
    server->put(Server::PUT_ENABLE_GIFT,
        [weak, finish](const json&) {
            const auto self = weak.lock();
            // The player is checked again, since he may have been there at the request and be gone
            // when the answer comes.
            if (!self || !self->user) {
                finish(false);
                return;
            }
            // Adds one life up to total_lives, but does not take away lives already above it. With
            // a total of 5, 4 becomes 5 and 5 stays 5; with 7 lives the limit is max(7, 5) = 7, so
            // 7 stays.
            self->user->life = std::min(self->user->life + 1, std::max(self->user->life, self->user->total_lives));
            if (const auto ui = ZestrelGame::UIUpdater())
                ui->UpdateLife();
            // Sent as well: the server's count is what the next load starts from.
            self->saveLife();
            finish(true);
        },
        [finish] { finish(false); }, "", "", giftId);
}

// ---- Friends ----

std::vector<Friend> GameDates::getFriends(int level) const
{
    std::vector<Friend> list;
    // Before the friends are loaded the list is empty, without even the player's own entry.
    if (!friends_loaded && friends.empty())
        return list;
    // The stored level is one below the map's number, so a friend with level 4 is listed for level
    // 5. With ARRANGE_AVATARS_ON_MAP set, all friends are returned whatever level was asked for.
    for (const Friend& buddy : friends)
        if (CommonConstants::ARRANGE_AVATARS_ON_MAP || static_cast<int>(buddy.level) + 1 == level)
            list.push_back(buddy);
    // The player is added at his own level only, and not while animate_user_progress is set.
    if (user && static_cast<int>(user->level) + 1 == level && !MenuParameters::animate_user_progress)
        list.push_back(Friend{user->user_id, user->name, 0, user->level});
    return list;
}

// The pointer leads into the friends vector, so it must not be kept past a change of that list.
// Null means the id is not a friend's, and the player's own id is not looked for here.
const Friend* GameDates::getFriend(const std::string& userId) const
{
    for (const Friend& buddy : friends)
        if (buddy.user_id == userId)
            return &buddy;
    return nullptr;
}

// Looks among the friends first, then at the player himself. An unknown id gives an empty string.
std::string GameDates::getFriendName(const std::string& userId) const
{
    if (const Friend* buddy = getFriend(userId))
        return buddy->name;
    if (user && userId == user->user_id)
        return user->name;
    return "";
}

// Prefers the name from the social lists, those who play before those who do not, and falls back
// to the names used by getFriendName. The order matters when an id is held in several lists, as
// the first match wins.
std::string GameDates::getFriendRealName(const std::string& userId) const
{
    for (const SocialFriend& entry : in_game_friends)
        if (entry.uid == userId)
            return entry.name;
    for (const SocialFriend& entry : not_in_game_friends)
        if (entry.uid == userId)
            return entry.name;
    // A friend who plays but is missing from the last social answer keeps his name.
    if (const Friend* buddy = getFriend(userId))
        return buddy->name;
    if (user && userId == user->user_id)
        return user->name;
    return "";
}

// The loop runs to the end, so with duplicate ids the last picture wins. No match gives an empty
// string.
std::string GameDates::InvitableFriendUrl(const std::string& userId) const
{
    std::string url;
    for (const SocialFriend& entry : not_in_game_friends)
        if (entry.uid == userId)
            url = entry.picture;
    return url;
}

// ---- Life gifts ----

bool GameDates::needToSendLife(const std::string& userId) const
{
    // More than 43200 seconds must lie between the last gift and user->timestamp: a difference of
    // exactly 43200 is still too early, 43201 is enough. An unknown friend or a missing player
    // gives false.
    const Friend* buddy = getFriend(userId);
    return buddy && user && user->timestamp - buddy->gift_time > 12 * 60 * 60;
}

// Moves the friend's gift_time, from which needToSendLife measures the wait, and reports the gift
// to analytics. An id that is not among the friends changes and reports nothing.
void GameDates::lifeSent(const std::string& userId)
{
    for (Friend& buddy : friends)
        if (buddy.user_id == userId) {
            buddy.gift_time = LivesClock();
            if (const auto analytics = ZestrelGame::KontagentInstance(); analytics && user)
                analytics->customEvent(EventConstants::EVT_NAME_LIFE_SENT, "", "", LevelPlayedText(),
                    std::to_string(static_cast<long long>(user->level + 1)), userId, {{"isPayer", user->is_payer}});
            return;
        }
}

// Returns the bonus map that is open now, or 0 for none.
int GameDates::HasBonusLocation()
{
    // The setting is read as the end time in Unix seconds, a colon and the map number.
    // "2000000000:3" gives end 2000000000 and map 3. Without a colon the whole text is the end
    // time and the map is 0.
    const std::string& setting = StartParams::BonusLocationEndTime();
    const auto colon = setting.find(':');
    const std::string endText = setting.substr(0, colon);
    const std::string mapText = colon == std::string::npos ? std::string() : setting.substr(colon + 1);
    const double end = endText.empty() ? 0 : std::strtod(endText.c_str(), nullptr);
    const int map = mapText.empty() ? 0 : std::atoi(mapText.c_str());
    const double now =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    // A missing or unreadable end time is 0 and means no bonus. The comparison uses the device's
    // clock, and the end second itself still counts as open.
    if (end == 0 || now > end)
        return 0;
    // Only a map named in AVAILABLE_SUB_LOCATIONS is returned, so a number from the setting that
    // the game has no map for gives 0.
    for (const int available : MenuConstants::AVAILABLE_SUB_LOCATIONS)
        if (available == map)
            return map;
    return 0;
}
