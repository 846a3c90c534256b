/*
 * Answers questions about the player from the GameDates singleton, whose user can still be null,
 * so readers of the user record return a neutral value until it is set. Values with no source in
 * that record, such as total lives and inbox counts, live in static fields here and go back to
 * their defaults in Reset. unlockChapter is the one call that also reaches the live map.
 */
#include "Menu/MapPlayerData.h"

#include "Common/GameOptions/MenuParameters.h"
#include "Menu/MapPage.h"
#include "Menu/MapPage/Map.h"
#include "Menu/Menu.h"
#include "Model/GameDates.h"
#include "ZestrelGame.h"

int MapPlayerData::total_lives = GameDates::FULL_LIVES;
std::vector<std::string> MapPlayerData::unlocks;
int MapPlayerData::inbox_gifts = 0;
int MapPlayerData::inbox_requests = 0;
std::string MapPlayerData::life_time_text = "00:00";

namespace {
// UserId returns a reference, so the case without a user needs a string that outlives the call.
const std::string& NoId()
{
    static const std::string none;
    return none;
}
} // namespace

int MapPlayerData::unlocked_locations()
{
    const auto& model = GameDates::getInstance();
    return model->user ? static_cast<int>(model->user->unlocked_locations) : 1;
}

int MapPlayerData::level()
{
    const auto& model = GameDates::getInstance();
    return model->user ? static_cast<int>(model->user->level) : 0;
}

bool MapPlayerData::IsGuest()
{
    return GameDates::IsGuest();
}

int MapPlayerData::ScoresCount()
{
    const auto& model = GameDates::getInstance();
    return model->user && model->user->HasScores() ? static_cast<int>(model->user->scores().size()) : 0;
}

int MapPlayerData::Earned(int level)
{
    const auto& model = GameDates::getInstance();
    // Levels count from 1 and scores from 0. With 3 scores, level 3 reads index 2, while levels 0
    // and 4 both give 0.
    if (!model->user || !model->user->HasScores() || level < 1 || level > static_cast<int>(model->user->scores().size()))
        return 0;
    return model->user->scores()[static_cast<size_t>(level - 1)].earned;
}

const std::string& MapPlayerData::UserId()
{
    const auto& model = GameDates::getInstance();
    return model->user ? model->user->user_id : NoId();
}

double MapPlayerData::currency()
{
    const auto& model = GameDates::getInstance();
    return model->user ? model->user->currency : 0;
}

int MapPlayerData::life()
{
    const auto& model = GameDates::getInstance();
    return model->user ? model->user->life : 0;
}

std::vector<Friend> MapPlayerData::getFriends(int level)
{
    return GameDates::getInstance()->getFriends(level);
}

bool MapPlayerData::needToSendLife(const std::string& userId)
{
    return GameDates::getInstance()->needToSendLife(userId);
}

std::string MapPlayerData::FriendRealName(const std::string& userId)
{
    return GameDates::getInstance()->getFriendRealName(userId);
}

std::string MapPlayerData::PlayerName()
{
    const auto& model = GameDates::getInstance();
    return model->user ? model->user->name : std::string();
}

void MapPlayerData::unlockChapter(const std::string& type)
{
    // The model changes first, so the map rebuilds from the new state. HasMapPage is asked before
    // GetMapPage, which would otherwise build a map page just to refresh it.
    GameDates::getInstance()->unlockChapter(type);
    if (const auto menu = ZestrelGame::MenuInstance())
        if (menu->HasMapPage())
            if (const auto& map = menu->GetMapPage()->mMapPageContent->MapInstance())
                map->updateLocation();
}

void MapPlayerData::Reset()
{
    total_lives = GameDates::FULL_LIVES;
    unlocks.clear();
    inbox_gifts = inbox_requests = 0;
    life_time_text = "00:00";
}
