/*
 * Turns the properties of a user answer into a User and guards the per-level results.
 * FromProperties fills the plain fields only, so SetScores has to run before either scores()
 * overload, which otherwise throws FatalErrorException with the set log in its text. That log is
 * one string for the whole process, shared by all User objects.
 */
#include "Model/User.h"

#include "Common/Utils/UtilFunctions.h"
#include "Server/ServerEnvelope.h"

namespace {

std::string& Log()
{
    static std::string log;
    return log;
}

double Number(const nlohmann::json& properties, const char* name, double fallback = 0)
{
    return ServerEnvelope::Number(properties, name, fallback);
}

std::string Text(const nlohmann::json& properties, const char* name)
{
    return ServerEnvelope::Text(properties, name);
}

} // namespace

const std::string& User::ScoresLog()
{
    return Log();
}

std::vector<LevelConf>& User::scores()
{
    if (!mScoresSet)
        throw FatalErrorException("[SendUserScoresLog] = " + Log());
    return mScores;
}

const std::vector<LevelConf>& User::scores() const
{
    if (!mScoresSet)
        throw FatalErrorException("[SendUserScoresLog] = " + Log());
    return mScores;
}

void User::SetScores(std::vector<LevelConf> list)
{
    Log() += "value set!;";
    // Even an empty list counts as set, so scores() no longer throws after this.
    mScores = std::move(list);
    mScoresSet = true;
}

// Never returns null: properties that are no JSON object give a User with its defaults.
std::shared_ptr<User> User::FromProperties(const nlohmann::json& p)
{
    auto user = std::make_shared<User>();
    if (!p.is_object())
        return user;
    user->user_id = Text(p, "userId");
    user->audience_tag = Text(p, "audienceTag");
    user->name = Text(p, "firstname");
    user->coins = Number(p, "ingameCoins");
    user->currency = Number(p, "ingameMoney");
    user->life = ServerEnvelope::Whole(p, "lives");
    // The fallbacks here and below (5 for totalLives, 1 for music, sound and unlockedLocations)
    // repeat the defaults declared in the class, so change both together.
    user->total_lives = ServerEnvelope::Whole(p, "totalLives", 5);
    user->real_locale = Text(p, "locale");
    // "en_US" gives "en"; substr from 0 accepts a shorter or empty text too.
    user->locale = user->real_locale.substr(0, 2);
    user->timestamp = Number(p, "timestamp");
    user->time_act = Number(p, "timeact");
    user->level = ServerEnvelope::Count(p, "level");
    user->music = ServerEnvelope::Whole(p, "music", 1);
    user->sound = ServerEnvelope::Whole(p, "sound", 1);
    user->is_payer = ServerEnvelope::Whole(p, "paidUser");
    user->unlocked_locations = ServerEnvelope::Count(p, "unlockedLocations", 1);
    if (p.contains("email"))
        user->email = Text(p, "email");
    user->received_like_bonus = ServerEnvelope::Whole(p, "receivedLikeBonus");
    return user;
}
