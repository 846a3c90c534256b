#pragma once

#include "Digest.h"
#include "RateLimiter.h"
#include "SocialTokenCheck.h"
#include "Storage.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

namespace gameserver {

struct ApiRequest {
    std::string method;                        // upper case
    std::string target;                        // path and query as sent
    std::map<std::string, std::string> headers; // names lower-cased
    std::string body;
    std::string remote; // the client's address
};

struct ApiAnswer {
    int status = 200;
    nlohmann::json body = nlohmann::json::object();
    std::map<std::string, std::string> headers;
    std::string raw; // sent instead of the JSON body when not empty
    std::string contentType = "application/json";
};

// A JSON answer, and the error answer every program here gives: {"error": message}.
inline ApiAnswer JsonAnswer(nlohmann::json body, int status = 200)
{
    ApiAnswer answer;
    answer.status = status;
    answer.body = std::move(body);
    return answer;
}
inline ApiAnswer ErrorAnswer(int status, const std::string& message) { return JsonAnswer({{"error", message}}, status); }

struct ApiSettings {
    std::string realm = "zestrel";
    // Access token -> social id, as the social network's token check would answer.
    std::map<std::string, std::string> socialTokens;
    // When set, the social network itself tells whose token a token is, in place of the list.
    // It is asked before any transaction is begun, on behalf of the client's address.
    std::function<TokenOwner(const std::string& token, const std::string& address)> socialTokenOwner;
    // With it, a player's friends are only those the social network lists for his token;
    // without one (no network to ask) the player's own list is kept, and a friend in it counts
    // once he lists the player back. A guest has no friends either way.
    std::function<TokenFriends(const std::string& token, const std::string& address)> socialFriends;
    std::set<std::string> corsOrigins;
    nlohmann::json config = nlohmann::json::object();
    nlohmann::json updates = nlohmann::json::array();
    nlohmann::json promotions = nlohmann::json::array();
    // The key store receipts are signed with; no package is credited without it.
    std::string storeReceiptKey;
    // Registrations one address may make: at once, and a minute after that.
    double registrationBurst = 60;
    double registrationsPerMinute = 30;
};

// Every request of the protocol under "/v0.3/": authorisation, validation and storage.
class GameApi {
public:
    GameApi(Storage& storage, ApiSettings settings);

    ApiAnswer Handle(const ApiRequest& request);

    static void CreateSchema(Storage& storage);
    static void CreateTables(SqlTransaction& tx);
    // Its databases: marked as the server's, so that no other program's file is taken.
    static StorageOwner Owner();

private:
    struct Call;
    ApiAnswer Route(Call& call, SqlTransaction& tx);
    ApiAnswer UserRoute(Call& call, SqlTransaction& tx, const std::string& user, const std::string& rest);
    ApiAnswer Write(Call& call, SqlTransaction& tx, const std::string& user, const std::string& rest);
    ApiAnswer Batch(Call& call, SqlTransaction& tx, const std::string& user);
    ApiAnswer Merge(Call& call, SqlTransaction& tx, const std::string& user);
    ApiAnswer RegisterGuest(Call& call, SqlTransaction& tx);
    ApiAnswer RegisterSocial(Call& call, SqlTransaction& tx, const std::string& user);
    std::optional<ApiAnswer> Authorise(Call& call, SqlTransaction& tx, const std::string& user);
    // Authorise in a transaction of its own that is rolled back: the request's own
    // transaction takes the digest's count.
    std::optional<ApiAnswer> CheckLogin(Call& call, const std::string& user);
    // The condition on a friends row "f" that makes its friend one the player may reach.
    std::string FriendsBack() const;
    ApiAnswer Unauthorised(bool stale = false) const;
    std::optional<std::string> KnownHa1(const std::string& user);
    void RememberHa1(const std::string& user, const std::string& ha1);

    Storage& mStorage;
    ApiSettings mSettings;
    DigestAuth mDigest;
    // The HA1 last read per user: a hint that spares a read, never trusted on its own.
    std::mutex mHa1Lock;
    std::unordered_map<std::string, std::string> mHa1s;
    RateLimiter mRegistrations;
};

} // namespace gameserver
