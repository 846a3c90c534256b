#pragma once

#include "RateLimiter.h"
#include "Storage.h"
#include "social/FailureCounts.h"
#include "social/OneAtATime.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace socialnet {

struct Request {
    std::string method;
    std::string path;                          // without the query
    std::map<std::string, std::string> query;  // decoded
    std::string body;
    std::string remote; // the client's address
};

struct Answer {
    int status = 200;
    nlohmann::json body = nlohmann::json::object();
    std::string raw;
    std::string contentType = "application/json";
};

// The social network as the game's bridges and the game server see it: accounts that log
// in and get access tokens, friendships, profile pictures, the graph queries, the request
// and feed dialogs and open-graph posts. Everything lives in the given storage.
class SocialApi {
public:
    explicit SocialApi(gameserver::Storage& storage, std::string publicUrl);

    Answer Handle(const Request& request);
    static void CreateSchema(gameserver::Storage& storage);

    // The commands of the program's administration.
    static std::string AddAccount(gameserver::Storage& storage, const std::string& login, const std::string& password,
        const std::string& firstName, const std::string& lastName, bool plays);
    static void Befriend(gameserver::Storage& storage, const std::string& loginA, const std::string& loginB);
    static void SetDialogOutcome(gameserver::Storage& storage, const std::string& login, const std::string& outcome);
    static void SetLike(gameserver::Storage& storage, const std::string& login, const std::string& page);
    // An account with 14 friends who play and 85 who can be invited.
    static std::string Seed(gameserver::Storage& storage, const std::string& login, const std::string& password);

    static constexpr int MAX_BODY = 1 << 16;
    static constexpr int MAX_RECIPIENTS = 50;
    static constexpr long long TOKEN_LIFETIME_SECONDS = 60LL * 24 * 3600;
    // The live tokens an account keeps: a new login past them ends the one used longest ago.
    static constexpr int TOKENS_PER_ACCOUNT = 20;
    // How stale a token's recorded last use may grow before a use records it again.
    static constexpr long long USE_RECORDED_EVERY_SECONDS = 60;
    static constexpr int FRIENDS_PAGE = 5000;
    static constexpr std::size_t MAX_FIELD = 1024; // a text a post or request keeps
    // How long the one attempt at a time on a login waits once strangers have failed at it
    // too often.
    static constexpr std::chrono::milliseconds SLOWED_LOGIN{1000};

private:
    Answer Login(const nlohmann::json& body, const std::string& remote);
    Answer Logout(gameserver::SqlTransaction& tx, const nlohmann::json& body);
    Answer Graph(gameserver::SqlTransaction& tx, const nlohmann::json& body);
    Answer Me(gameserver::SqlTransaction& tx, const std::string& user);
    // A page of the friends who play (by id) or who could be invited (by invitation token),
    // after the given user id.
    nlohmann::json FriendsPage(gameserver::SqlTransaction& tx, const std::string& user, bool plays, const std::string& after);
    Answer Dialog(gameserver::SqlTransaction& tx, const std::string& kind, const nlohmann::json& body);
    Answer DebugToken(gameserver::SqlTransaction& tx, const std::string& token);
    Answer Picture(gameserver::SqlTransaction& tx, const std::string& id);
    std::optional<std::string> TokenOwner(gameserver::SqlTransaction& tx, const std::string& token);
    std::string PictureUrl(const std::string& id) const;

    gameserver::Storage& mStorage;
    std::string mPublicUrl;
    // Failed logins. An address that fails too often is refused, and so is a login at an
    // address that failed at it too often; a login that fails too often from everywhere is
    // only slowed, so that nobody else's guesses shut its owner out: it takes one attempt at
    // a time, each a while later, turning the others away at once, except from an address
    // where it is signed in.
    FailureCounts mFailedFromAddress{10.0 / 60, 30};
    FailureCounts mFailedLoginAtAddress{1.0 / 60, 10};
    FailureCounts mFailedLogins{1.0 / 60, 10};
    OneAtATime mSlowedLogins;
    gameserver::RateLimiter mWritesFromAddress{2, 40};
    gameserver::RateLimiter mWritesOfToken{1, 20};
};

// A square PNG picture of a face on a colour of the id's own.
std::string AvatarPng(const std::string& id, int size);

} // namespace socialnet
