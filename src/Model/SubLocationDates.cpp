/*
 * Loads the player's and the friends' results for one bonus location and answers the map's
 * questions about them. Load sends two requests whose answers may come in either order; each
 * handler builds its list completely, puts it in place and then calls Count, which announces
 * completion at the second one. Until then the lists can be absent, and the queries return empty
 * results. Names come from the main player model, GameDates, so its friends must be known before
 * the progress answer is handled.
 */
#include "Model/SubLocationDates.h"

#include "Common/Constants/CommonConstants.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Model/GameDates.h"
#include "Server/Server.h"
#include "Server/ServerEnvelope.h"

#include <stdexcept>

using json = nlohmann::json;

const std::shared_ptr<SubLocationDates>& SubLocationDates::getInstance()
{
    static const std::shared_ptr<SubLocationDates> instance = std::make_shared<SubLocationDates>();
    return instance;
}

SubLocationDates::SubLocationDates()
{
    static bool made = false;
    if (made)
        throw std::logic_error("this is singleton");
    made = true;
}

void SubLocationDates::Clear()
{
    user.reset();
    friends.reset();
    high_scores.reset();
    mAnswers = 0;
}

void SubLocationDates::Load(const std::shared_ptr<Server>& server, int mapId)
{
    mAnswers = 0;
    if (!server)
        return;
    // The callbacks hold the object weakly, so an answer that arrives after its end is dropped.
    std::weak_ptr<SubLocationDates> weak = getInstance();
    const std::string map = std::to_string(mapId);
    server->get(Server::GET_SUB_LOCATION_PROGRESS,
        [weak](const json& answer) {
            if (const auto self = weak.lock())
                self->onProgress(answer);
        },
        nullptr, "", "", "", {{"map_id", map}});
    server->get(Server::GET_HIGH_SCORES,
        [weak](const json& answer) {
            if (const auto self = weak.lock())
                self->onHighScores(answer);
        },
        nullptr, "", "", "", {{"start", "1"}, {"end", std::to_string(LEVELS)}, {"map_id", map}});
}

void SubLocationDates::onProgress(const json& answer)
{
    const json& p = ServerEnvelope::Record(answer);
    const json& scores = p.contains("scores") ? ServerEnvelope::List(p["scores"]) : ServerEnvelope::List(json());
    auto next = std::make_shared<User>();
    std::vector<LevelConf> list;
    // The results must run without a gap from level 1: whatever follows a gap is left out.
    for (int level = 1; level <= LEVELS; ++level) {
        const json entry = GameDates::GetScoresByLevel(scores, level);
        if (entry.is_null())
            break;
        list.push_back({ServerEnvelope::Number(entry, "score"), static_cast<int>(ServerEnvelope::Number(entry, "earned"))});
    }
    // The open level gets an empty entry, so the size of the list is the number of the level the
    // player stands on. Results for levels 1, 2 and 4 give two entries plus this one, so level 3
    // is open; with all 10 passed the size is 11.
    list.push_back({0, 0});
    next->SetScores(std::move(list));
    user = next;
    auto people = std::make_shared<std::vector<Friend>>();
    const json levels = p.contains("friendLevels") ? ServerEnvelope::Record(p["friendLevels"]) : json::object();
    const auto& model = GameDates::getInstance();
    if (levels.is_object())
        for (const auto& [id, passed] : levels.items()) {
            const std::string name = model->getFriendName(id);
            // A friend the main model has no name for is left out, as there would be nothing to
            // show for him.
            if (name.empty())
                continue;
            people->push_back({id, name, 0, passed.is_number() ? passed.get<double>() : 0});
        }
    friends = people;
    Count();
}

void SubLocationDates::onHighScores(const json& answer)
{
    auto list = std::make_shared<std::vector<LevelHighScores>>();
    for (const json& element : ServerEnvelope::List(answer)) {
        const json& p = ServerEnvelope::Record(element);
        LevelHighScores entry;
        entry.level_number = static_cast<int>(ServerEnvelope::Number(p, "level"));
        // A level without a score list still gets its entry, with no scores in it.
        if (p.contains("scores") && p["scores"].is_array())
            for (const json& s : p["scores"])
                entry.scores.push_back({static_cast<int>(ServerEnvelope::Number(s, "position")),
                    ServerEnvelope::Number(s, "score"), ServerEnvelope::Text(s, "userId")});
        list->push_back(std::move(entry));
    }
    high_scores = list;
    Count();
}

void SubLocationDates::Count()
{
    // The exact comparison lets completion fire once per Load, which sets the count back to 0.
    if (++mAnswers != TOTAL_REQUESTS)
        return;
    // Set before the event, so that listeners already find it true.
    MenuParameters::bonus_location_data_loaded = true;
    dispatchEventWith(engine::Event::COMPLETE);
}

std::vector<Friend> SubLocationDates::getFriends(int level) const
{
    std::vector<Friend> list;
    if (!friends)
        return list;
    // A friend stands on the level after his last passed one: with 3 passed he is listed for level
    // 4. With ARRANGE_AVATARS_ON_MAP on, all friends are returned whatever the level.
    for (const Friend& buddy : *friends)
        if (CommonConstants::ARRANGE_AVATARS_ON_MAP || static_cast<int>(buddy.level) + 1 == level)
            list.push_back(buddy);
    const auto& model = GameDates::getInstance();
    // The list size includes the open level, so the player with 3 entries is listed for level 3,
    // with 2 levels passed.
    if (user && model->user && static_cast<int>(user->scores().size()) == level)
        list.push_back({model->user->user_id, model->user->name, 0, static_cast<double>(user->scores().size() - 1)});
    return list;
}

// The pointer leads into the friends list and is valid only while that list lives; a new progress
// answer or Clear replaces or drops it, so it should not be kept.
const Friend* SubLocationDates::getFriend(const std::string& userId) const
{
    if (friends)
        for (const Friend& buddy : *friends)
            if (buddy.user_id == userId)
                return &buddy;
    return nullptr;
}

std::string SubLocationDates::getFriendName(const std::string& userId) const
{
    if (const Friend* buddy = getFriend(userId))
        return buddy->name;
    // The player is not among his own friends, yet his scores stand in the same high-score lists,
    // so his name is looked up separately.
    const auto& model = GameDates::getInstance();
    if (model->user && model->user->user_id == userId)
        return model->user->name;
    return "";
}

// Entries keep the order of the server's answer; a score whose user is unknown stays in, with an
// empty name.
std::vector<LevelFriendScore> SubLocationDates::getFriendsPlayedOnLevel(int level) const
{
    std::vector<LevelFriendScore> entries;
    if (!high_scores)
        return entries;
    for (const LevelHighScores& held : *high_scores)
        if (held.level_number == level) {
            for (const Score& score : held.scores)
                entries.push_back({getFriendName(score.user_id), score.user_id, score.score, score.position});
            break;
        }
    return entries;
}

// Updates the player's own entry in the loaded list so that it shows a new result without another
// request. The score is written as given, without comparing it to the old one, and the entry keeps
// its position. If the player has no entry on that level, nothing is added.
void SubLocationDates::setHighScore(int level, double score)
{
    const auto& model = GameDates::getInstance();
    if (!high_scores || !model->user)
        return;
    for (LevelHighScores& held : *high_scores)
        if (held.level_number == level) {
            for (Score& entry : held.scores)
                if (entry.user_id == model->user->user_id) {
                    entry.score = score;
                    return;
                }
            return;
        }
}
