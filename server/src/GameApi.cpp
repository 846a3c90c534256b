/*
 * Answers the game's HTTP requests, with the storage work of a routed request inside one
 * transaction. Handle decodes path and body, spends the registration allowance and asks the social
 * network before that transaction opens; Route then authorises the player and passes on to the
 * reads, the single writes, a batch or a merge. An answer of status 300 or more, or a thrown
 * Refusal, abandons the transaction, so a handler may write first and refuse later. Remembered HA1
 * values and the registration limiter are shared between requests, while a Call belongs to one
 * request and carries what was learnt about its sender.
 */
#include "GameApi.h"

#include "Catalogue.h"
#include "NonceCounts.h"
#include "PathPattern.h"
#include "RequestLimits.h"
#include "Validation.h"
#include "StoreReceipts.h"

#include <chrono>
#include <cmath>
#include <regex>
#include <stdexcept>

namespace gameserver {
namespace {

using json = nlohmann::json;

const std::string BASE = "/v0.3/";

// Refuses the request with a status; nothing of the transaction is kept.
struct Refusal {
    int status;
    std::string message;
};

// Wall-clock time in whole seconds, the unit of nonce issue times and of the inbox's created
// column.
long long Now()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Decodes each %XX once and leaves a broken escape as it stands. The flag separates form text from
// paths: "a%2Fb+c" becomes "a/b c" with it and "a/b+c" without it.
std::string PercentDecode(const std::string& text, bool plusIsSpace)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+' && plusIsSpace)
            out += ' ';
        else if (c == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
                 std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else
            out += c;
    }
    return out;
}

// Names and values are decoded after the split, so an encoded "&" or "=" stays inside its value. A
// repeated name keeps its last value and a name without "=" gets an empty one: "a=1&b&a=2" yields
// a as "2" and b as "".
std::map<std::string, std::string> ParseQuery(const std::string& query)
{
    std::map<std::string, std::string> values;
    std::size_t at = 0;
    // After a trailing "&" the position equals the size. That is still a valid start for substr,
    // gives an empty pair, and the loop then ends.
    while (at <= query.size() && !query.empty()) {
        const auto amp = query.find('&', at);
        const std::string pair = query.substr(at, amp == std::string::npos ? std::string::npos : amp - at);
        const auto equals = pair.find('=');
        if (!pair.empty())
            values[PercentDecode(pair.substr(0, equals), true)] =
                equals == std::string::npos ? std::string() : PercentDecode(pair.substr(equals + 1), true);
        if (amp == std::string::npos)
            break;
        at = amp + 1;
    }
    return values;
}

// Ids name rows and go back into paths: a conservative alphabet keeps both plain.
bool ValidId(const std::string& id)
{
    static const std::regex pattern("[A-Za-z0-9_.-]{1,64}");
    return std::regex_match(id, pattern);
}

// A guest id is a dash and 1 to 30 digits, such as "-12345". The leading dash is what IsGuest
// looks for, and registration refuses it in social ids, so the two kinds cannot collide.
bool ValidGuestId(const std::string& id)
{
    static const std::regex pattern("-[0-9]{1,30}");
    return std::regex_match(id, pattern);
}

// Accepts 0 to 999999999 without a sign. Nine digits at most means that stoll cannot overflow, and
// an empty text, as a missing query parameter gives, is refused with 400 like any other bad
// number.
long long WholeNumber(const std::string& text, const char* what)
{
    static const std::regex pattern("[0-9]{1,9}");
    if (!std::regex_match(text, pattern))
        throw Refusal{400, std::string("bad ") + what};
    return std::stoll(text);
}

// Writes whole values as JSON integers, so a stored 5.0 goes out as 5 and 2.5 stays as it is. The
// bound lies just below 2^53, up to which a double holds every whole number exactly.
json Num(double value)
{
    if (std::floor(value) == value && std::fabs(value) < 9e15)
        return static_cast<long long>(value);
    return value;
}

// A number, or a text holding one (the like bonus is sent as "1").
double NumberField(const json& data, const char* name)
{
    // A missing field makes at() throw a JSON exception, which Handle and Batch answer with 400.
    // Infinite and not-a-number values are refused, since callers compare, cast and store the
    // result.
    if (const auto number = NumberFrom(data.at(name)); number && std::isfinite(*number))
        return *number;
    throw Refusal{400, std::string("field ") + name + " is not a number"};
}

// Numbers are accepted as their JSON text, so an id sent as 42 reads as "42". Not being required
// covers absence alone: a field that is present as null, a list or an object is still refused with
// 400.
std::string TextField(const json& data, const char* name, bool required = true)
{
    // The presence test has to come first, because reading a missing key of a const JSON object
    // with [] is undefined.
    if (!data.is_object() || !data.contains(name)) {
        if (required)
            throw Refusal{400, std::string("missing field ") + name};
        return {};
    }
    const json& value = data[name];
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_number())
        return value.dump();
    throw Refusal{400, std::string("field ") + name + " is not a text"};
}

// Builds the nested list shape of the protocol, with each item wrapped once more: two items A and
// B become {"properties": [{"properties": A}, {"properties": B}]}.
json Elements(const std::vector<json>& items)
{
    json list = json::array();
    for (const json& item : items)
        list.push_back({{"properties", item}});
    return {{"properties", list}};
}

ApiAnswer Ok(json body = {{"properties", json::object()}})
{
    ApiAnswer answer;
    answer.body = std::move(body);
    return answer;
}

// Batch copies the "error" field of this body into the result of the entry that failed.
ApiAnswer Error(int status, const std::string& message)
{
    ApiAnswer answer;
    answer.status = status;
    answer.body = {{"error", message}};
    return answer;
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool UserExists(SqlTransaction& tx, const std::string& user)
{
    return !tx.Exec("SELECT 1 FROM users WHERE user_id = $1", {user}).empty();
}

} // namespace

// What one request has brought along and proven so far. It refers to the request without copying
// it, so the request must outlive it. Handle and Batch both fill it by position, so a field
// inserted in the middle would shift their values. The two social members are filled by Handle
// alone, before the transaction.
struct GameApi::Call {
    const ApiRequest& request;
    std::string path;  // below the protocol base
    std::map<std::string, std::string> query;
    json data;         // the request's body, or null
    std::string authorisedUser;
    std::string nonce;  // of the accepted digest answer
    TokenOwner socialOwner; // of a social registration's token, asked before the transaction
    TokenFriends socialFriends; // of the token of a write of the friends list, asked likewise
};

// The digest can be completed only after the tables exist and the shared key has been read from
// them, so it is assigned again at the end. The limiter counts in seconds: 6 registrations a
// minute become 0.1 a second.
GameApi::GameApi(Storage& storage, ApiSettings settings)
    : mStorage(storage), mSettings(std::move(settings)), mDigest(mSettings.realm, ""),
      mRegistrations(mSettings.registrationsPerMinute / 60.0, mSettings.registrationBurst)
{
    // A configuration file may carry the promotions list beside the configuration record;
    // it is served by "promo", not as part of the record.
    if (mSettings.config.is_object() && mSettings.config.contains("promotions")) {
        // Copied before the erase, which would destroy the original. A list found here replaces
        // the promotions given separately in the settings.
        json promotions = mSettings.config["promotions"];
        mSettings.config.erase("promotions");
        if (!promotions.is_array())
            throw std::runtime_error("the configuration's promotions are not a list");
        mSettings.promotions = std::move(promotions);
    }
    CreateSchema(mStorage);
    std::string key;
    mStorage.Run([&key](SqlTransaction& tx) {
        // The first process to get here stores its random key, and later ones leave it alone and
        // read it back. All processes on one database thus agree on nonces and on the secrets
        // derived with Keyed. Replacing the row would invalidate the nonces in use and change the
        // secrets that repeated registrations return.
        tx.Exec("INSERT INTO server_keys (name, value) VALUES ('nonce', $1) ON CONFLICT (name) DO NOTHING",
            {RandomHex(32)});
        key = tx.Exec("SELECT value FROM server_keys WHERE name = 'nonce'").at(0).Text(0);
    });
    mDigest = DigestAuth(mSettings.realm, key);
}

StorageOwner GameApi::Owner()
{
    return {"zestrel-server", 0x5A535256, &GameApi::CreateTables}; // "ZSRV"
}

// Can run again on a database that already has its tables. For the same reason, a column added to
// one of these statements does not reach a table that exists. The defaults matter as well:
// RegisterGuest inserts three columns of users and takes the rest, such as 5 lives and one
// unlocked location, from here.
void GameApi::CreateTables(SqlTransaction& tx)
{
    static const char* const statements[] = {
        "CREATE TABLE IF NOT EXISTS server_keys (name TEXT PRIMARY KEY, value TEXT NOT NULL)",
        "CREATE TABLE IF NOT EXISTS users (user_id TEXT PRIMARY KEY, ha1 TEXT NOT NULL, firstname TEXT NOT NULL,"
        " ingame_coins DOUBLE PRECISION NOT NULL DEFAULT 0, ingame_money DOUBLE PRECISION NOT NULL DEFAULT 5,"
        " lives BIGINT NOT NULL DEFAULT 5, total_lives BIGINT NOT NULL DEFAULT 5, locale TEXT NOT NULL DEFAULT 'en_GB',"
        " timeact DOUBLE PRECISION NOT NULL DEFAULT 0, level BIGINT NOT NULL DEFAULT 0,"
        " unlocked_locations BIGINT NOT NULL DEFAULT 1, music BIGINT NOT NULL DEFAULT 1, sound BIGINT NOT NULL DEFAULT 1,"
        " audience_tag TEXT NOT NULL DEFAULT 'a', paid_user BIGINT NOT NULL DEFAULT 0, email TEXT NOT NULL DEFAULT '',"
        " received_like_bonus BIGINT NOT NULL DEFAULT 0, gender TEXT NOT NULL DEFAULT '', picture TEXT NOT NULL DEFAULT '')",
        "CREATE TABLE IF NOT EXISTS scores (user_id TEXT NOT NULL, map_id BIGINT NOT NULL, stage BIGINT NOT NULL,"
        " score DOUBLE PRECISION NOT NULL, earned BIGINT NOT NULL, PRIMARY KEY (user_id, map_id, stage))",
        "CREATE TABLE IF NOT EXISTS level_counts (user_id TEXT NOT NULL, map_id BIGINT NOT NULL, stage BIGINT NOT NULL,"
        " starts BIGINT NOT NULL DEFAULT 0, wins BIGINT NOT NULL DEFAULT 0, losses BIGINT NOT NULL DEFAULT 0,"
        " PRIMARY KEY (user_id, map_id, stage))",
        "CREATE TABLE IF NOT EXISTS friends (user_id TEXT NOT NULL, friend_id TEXT NOT NULL, name TEXT NOT NULL,"
        " PRIMARY KEY (user_id, friend_id))",
        "CREATE TABLE IF NOT EXISTS inbox (entry_id TEXT PRIMARY KEY, kind TEXT NOT NULL, to_user TEXT NOT NULL,"
        " from_user TEXT NOT NULL, type TEXT NOT NULL, value TEXT NOT NULL, state TEXT NOT NULL, created BIGINT NOT NULL)",
        "CREATE INDEX IF NOT EXISTS inbox_to ON inbox (to_user, state)",
        "CREATE TABLE IF NOT EXISTS unlocks (user_id TEXT NOT NULL, from_user TEXT NOT NULL, chapter BIGINT NOT NULL,"
        " PRIMARY KEY (user_id, from_user, chapter))",
        "CREATE TABLE IF NOT EXISTS bought (user_id TEXT NOT NULL, product_id TEXT NOT NULL, quantity DOUBLE PRECISION"
        " NOT NULL, PRIMARY KEY (user_id, product_id))",
        "CREATE TABLE IF NOT EXISTS devices (user_id TEXT NOT NULL, device_id TEXT NOT NULL, platform TEXT NOT NULL,"
        " mac TEXT NOT NULL, PRIMARY KEY (user_id, device_id))",
        "CREATE TABLE IF NOT EXISTS batches (user_id TEXT NOT NULL, batch_id TEXT NOT NULL, PRIMARY KEY (user_id, batch_id))",
        "CREATE TABLE IF NOT EXISTS guest_registrations (user_id TEXT PRIMARY KEY, proof TEXT NOT NULL)",
        StoreReceiptsSchema(),
    };
    for (const char* statement : statements)
        tx.Exec(statement);
    NonceCounts::CreateSchema(tx);
}

void GameApi::CreateSchema(Storage& storage)
{
    // Two processes starting together may both create; the second one's retry sees the tables.
    for (int attempt = 0;; ++attempt) {
        try {
            storage.Run(&GameApi::CreateTables);
            return;
        } catch (const std::exception&) {
            // Attempts count from 0, so there are four tries in all and the error of the fourth
            // goes to the caller.
            if (attempt >= 3)
                throw;
        }
    }
}

namespace {

// Callers rely on the numbering of the captures: for "user/7/scores", match[1] is "7" and match[2]
// is "scores". The optional slash takes no number. For "user/7" and "user/7/" the rest is empty.
const PathPattern& UserPath()
{
    static const PathPattern userPath{PathPattern::Literal("user/"), PathPattern::Segment(), PathPattern::OptionalSlash(),
        PathPattern::Rest()};
    return userPath;
}

// "user/ID/" itself: the registration of a social player.
bool SocialRegistrationPath(const std::string& path)
{
    PathMatch match;
    return MatchPath(path, match, UserPath()) && match[2].text.empty();
}

// "user/ID/friends": the write of a player's friends list.
bool FriendsPath(const std::string& path)
{
    PathMatch match;
    return MatchPath(path, match, UserPath()) && (match[2].text == "friends" || match[2].text == "friends/");
}

// Tests the first character alone; whether the id is well formed is checked elsewhere.
bool IsGuest(const std::string& user)
{
    return !user.empty() && user[0] == '-';
}

// What in a registration's body fails it whoever sends it: judged before the address's
// allowance is spent, so a page's or a client's malformed posts cost nobody a registration.
std::optional<ApiAnswer> RegistrationBodyRefusal(const json& data, const std::string& inner)
{
    // This runs outside the try block of Handle, so the Refusal that TextField throws has to be
    // turned into an answer here.
    try {
        if (inner == "user/register") {
            if (!ValidGuestId(TextField(data, "userId")))
                return Error(400, "a guest id is \"-\" and digits");
            const std::string registration = TextField(data, "registrationNonce", false);
            if (!registration.empty() && !ValidId(registration))
                return Error(400, "bad registration nonce");
            return std::nullopt;
        }
        PathMatch match;
        // The result needs no test: Handle calls this for the guest path or for one that
        // SocialRegistrationPath has already matched.
        MatchPath(inner, match, UserPath());
        const std::string user = match[1];
        if (!ValidId(user))
            return Error(400, "bad user id");
        // A dash marks guests. Merge also looks for one to decide whether gold moves, so a social
        // id that held one would be treated as a guest there.
        if (user.find('-') != std::string::npos)
            return Error(400, "social ids hold no \"-\"");
        // A body that is no object counts as an empty profile. The conditional yields a copy, and
        // binding it to the reference keeps it alive to the end of the block.
        const json& fields = data.is_object() ? data : json::object();
        static const std::pair<const char*, std::size_t> bounded[] = {{"firstname", 128}, {"email", 254}, {"gender", 32},
            {"locale", 16}, {"picture", 2048}};
        // The limits count bytes, so a letter that takes two bytes in UTF-8 counts twice.
        // TextField also refuses a field of a wrong type here, before the allowance is spent.
        for (const auto& [field, most] : bounded)
            if (TextField(fields, field, false).size() > most)
                return Error(400, std::string("field ") + field + " is longer than " + std::to_string(most));
    } catch (const Refusal& refusal) {
        return Error(refusal.status, refusal.message);
    }
    return std::nullopt;
}

} // namespace

// Each call makes a new challenge and so a new nonce. The stale flag tells the client that its
// secret was right and that it can answer again without asking the player.
ApiAnswer GameApi::Unauthorised(bool stale) const
{
    ApiAnswer answer = Error(401, "authorisation required");
    answer.headers["WWW-Authenticate"] = mDigest.Challenge(Now(), stale);
    return answer;
}

// The order of steps matters: refusals that need nothing but the request come first, then the
// registration allowance, then the questions to the social network, and the main transaction last.
ApiAnswer GameApi::Handle(const ApiRequest& request)
{
    const auto mark = request.target.find('?');
    const std::string path = request.target.substr(0, mark);
    if (path == "/crossdomain.xml") {
        ApiAnswer answer;
        answer.contentType = "text/xml";
        answer.raw = "<?xml version=\"1.0\"?>\n<cross-domain-policy/>\n";
        return answer;
    }
    // Clients probe the server's root to learn whether they are online.
    if (path == "/") {
        ApiAnswer answer;
        answer.contentType = "text/plain";
        answer.raw = "zestrel-server\n";
        return answer;
    }
    // Searching backwards from position 0 tests for the prefix alone, not for the text anywhere in
    // the path.
    if (path.rfind(BASE, 0) != 0)
        return Error(404, "unknown path");
    // Decoded before the test for "..", so that "%2e%2e" is caught too. A plus sign stays a plus
    // sign in a path.
    const std::string inner = PercentDecode(path.substr(BASE.size()), false);
    if (inner.find("..") != std::string::npos)
        return Error(400, "bad path");
    Call call{request, inner, ParseQuery(mark == std::string::npos ? std::string() : request.target.substr(mark + 1)),
        nullptr, {}, {}, {}, {}};
    // The body is one form field "data" holding JSON; a plain JSON body is taken as well.
    if (!request.body.empty()) {
        std::string text = request.body;
        // Works on a copy, because the digest check needs the body exactly as it was sent. For
        // example, "data=%7B%22lives%22%3A5%7D" becomes {"lives":5}.
        if (text.rfind("data=", 0) == 0)
            text = PercentDecode(text.substr(5), true);
        // Counted on the text before parsing, so that an over-deep body is refused without
        // building its tree.
        if (!JsonNestingWithin(text, MAX_JSON_DEPTH))
            return Error(400, "body nested too deeply");
        // Parsing with exceptions off gives a discarded value for bad input, which the next line
        // tests.
        call.data = json::parse(text, nullptr, false);
        if (call.data.is_discarded())
            return Error(400, "body is not JSON");
    }
    // Every registration makes a player who is kept for good: one address makes only so many.
    const bool registration = request.method == "POST" &&
        (inner == "user/register" || (request.headers.count("accesstoken") && SocialRegistrationPath(inner)));
    if (registration)
        if (auto refused = RegistrationBodyRefusal(call.data, inner))
            return *refused;
    // The order of the two conditions matters: the limiter is asked for registrations alone, so
    // other requests do not use up the allowance.
    if (registration && !mRegistrations.Allow(request.remote)) {
        ApiAnswer busy = Error(429, "too many registrations from this address");
        busy.headers["Retry-After"] = "60";
        return busy;
    }
    // Whose token a social registration carries is asked of the network now, while no
    // transaction or connection of the storage waits on it.
    if (const auto token = request.headers.find("accesstoken");
        mSettings.socialTokenOwner && token != request.headers.end() && request.method == "POST" &&
        SocialRegistrationPath(inner)) {
        call.socialOwner = mSettings.socialTokenOwner(token->second, request.remote);
        // Only a network that gives no answer ends the request here. A token that belongs to
        // somebody else is refused in RegisterSocial, which reads the stored result.
        if (call.socialOwner.answer == TokenOwner::Answer::UNAVAILABLE) {
            ApiAnswer busy = Error(503, "the social network cannot confirm the access token now");
            busy.headers["Retry-After"] = "5";
            return busy;
        }
    }
    // The network's list is fetched before the transaction and used in Write. Without a configured
    // network this block is skipped and the list in the body is taken as the player sent it.
    if (PathMatch match; mSettings.socialFriends && request.method == "PUT" && FriendsPath(inner) &&
        MatchPath(inner, match, UserPath())) {
        // Only a player whose login holds makes the network be asked, and a guest has no
        // friends there to ask for.
        const std::string user = match[1];
        if (auto refused = CheckLogin(call, user))
            return *refused;
        const auto token = request.headers.find("accesstoken");
        if (!IsGuest(user)) {
            call.socialFriends =
                mSettings.socialFriends(token == request.headers.end() ? std::string() : token->second, request.remote);
            if (call.socialFriends.owner.answer == TokenOwner::Answer::UNAVAILABLE) {
                ApiAnswer busy = Error(503, "the social network cannot list the player's friends now");
                busy.headers["Retry-After"] = "5";
                return busy;
            }
            // An endless list is refused whole, so the stored list of friends stays as it was.
            if (call.socialFriends.unending)
                return Error(502, "the social network's list of friends does not end");
        }
    }
    ApiAnswer answer;
    try {
        // Throwing the answer is what makes the storage abandon the transaction; returning
        // normally would commit it. Handlers may therefore update rows and still answer 400
        // afterwards. Refusals and JSON errors from the field helpers take the same way out, while
        // other exceptions, such as those of the database, pass on to the caller.
        mStorage.Run([&](SqlTransaction& tx) {
            answer = Route(call, tx);
            // A refused request changes nothing.
            if (answer.status >= 300)
                throw answer;
        });
    } catch (const ApiAnswer& refused) {
        answer = refused;
    } catch (const Refusal& refusal) {
        answer = Error(refusal.status, refusal.message);
    } catch (const json::exception& error) {
        answer = Error(400, std::string("bad body: ") + error.what());
    }
    return answer;
}

// The configuration, updates, promotions and guest registration are answered without a login.
// Everything else must name a user in its path, and apart from the social registration it must
// pass Authorise before UserRoute sees it.
ApiAnswer GameApi::Route(Call& call, SqlTransaction& tx)
{
    const std::string& method = call.request.method;
    const std::string& path = call.path;
    if (method == "GET" && path == "config")
        return Ok({{"properties", mSettings.config}});
    if (method == "GET" && path == "updates")
        return Ok(Elements(mSettings.updates.get<std::vector<json>>()));
    if (method == "GET" && path == "promo")
        return Ok(Elements(mSettings.promotions.get<std::vector<json>>()));
    if (method == "POST" && path == "user/register")
        return RegisterGuest(call, tx);
    PathMatch match;
    if (!MatchPath(path, match, UserPath()))
        return Error(404, "unknown path");
    const std::string user = match[1];
    const std::string rest = match[2];
    if (!ValidId(user))
        return Error(400, "bad user id");
    // The profile registration proves itself with the social token instead of a digest.
    if (method == "POST" && rest.empty())
        return RegisterSocial(call, tx, user);
    if (auto refused = Authorise(call, tx, user))
        return *refused;
    return UserRoute(call, tx, user, rest);
}

// Returns nothing when the login holds and the refusal to send otherwise. On success it also
// records the user and the nonce in the call; Merge later needs that nonce to check its proof.
std::optional<ApiAnswer> GameApi::Authorise(Call& call, SqlTransaction& tx, const std::string& user)
{
    const auto header = call.request.headers.find("authorization");
    if (header == call.request.headers.end())
        return Unauthorised();
    const auto answer = DigestAuth::Parse(header->second);
    if (!answer)
        return Unauthorised();
    const auto name = answer->find("username");
    // Each player acts on his own resources only.
    if (name == answer->end() || name->second != user)
        return Unauthorised();
    // The count is taken only while the HA1 the answer was judged by is still the stored
    // one, so a remembered HA1 spares the read and a changed one is read again.
    std::optional<std::string> ha1 = KnownHa1(user);
    bool remembered = ha1.has_value();
    // Two passes at most. A remembered HA1 that fails is dropped and the second pass judges by the
    // stored one. An HA1 read from the table that changes before the count is taken also gets one
    // more read, and the second failure is final.
    for (int attempt = 0;; ++attempt) {
        if (!ha1) {
            const auto rows = tx.Exec("SELECT ha1 FROM users WHERE user_id = $1", {user});
            if (rows.empty())
                return Unauthorised();
            ha1 = rows[0].Text(0);
            RememberHa1(user, *ha1);
        }
        const auto verdict =
            mDigest.Judge(*answer, *ha1, call.request.method, call.request.target, call.request.body, Now());
        if (verdict != DigestAuth::Verdict::Valid) {
            // A failure under a remembered HA1 proves nothing yet, since another process may have
            // changed the row. The refusal waits until the stored HA1 has been tried, and the
            // stale flag comes from that second verdict.
            if (!remembered)
                return Unauthorised(verdict == DigestAuth::Verdict::Stale);
        } else {
            // A captured header sent again carries a count already answered.
            const auto taken = NonceCounts::Take(tx, user, *ha1, answer->at("nonce"),
                answer->count("nc") ? answer->at("nc") : std::string(), Now(), DigestAuth::NONCE_LIFETIME_SECONDS);
            if (taken == NonceCounts::Outcome::Taken)
                break;
            // The response itself was right, so the client is told to go on with the new nonce
            // rather than that its secret is wrong.
            if (taken == NonceCounts::Outcome::Spent)
                return Unauthorised(true);
            if (attempt > 0)
                return Unauthorised();
        }
        ha1.reset();
        remembered = false;
    }
    call.authorisedUser = user;
    call.nonce = answer->at("nonce");
    return std::nullopt;
}

// Gives a condition to append to a WHERE clause. It refers to the friends table as f, so each
// query that uses it must give the table that alias. Example without a network: A lists B but B
// does not list A, so B is left out of A's friends, high scores and gifts.
std::string GameApi::FriendsBack() const
{
    // Without a network a player's list is only his word: a friend counts once he lists the
    // player too.
    return mSettings.socialFriends ? std::string()
                                   : std::string(" AND EXISTS (SELECT 1 FROM friends back WHERE back.user_id ="
                                                 " f.friend_id AND back.friend_id = f.user_id)");
}

// Runs the same check as Route, ahead of time and in a transaction of its own that is meant not to
// be kept.
std::optional<ApiAnswer> GameApi::CheckLogin(Call& call, const std::string& user)
{
    // Thrown on success to abandon the transaction. Authorise takes the nonce count of this
    // header, and Route will take the same count again for the same request; if it were kept here,
    // Route would find it spent and refuse the player.
    struct Holds {};
    try {
        mStorage.Run([&](SqlTransaction& tx) {
            if (!ValidId(user))
                throw Error(400, "bad user id");
            if (auto refused = Authorise(call, tx, user))
                throw *refused;
            throw Holds{};
        });
    } catch (const Holds&) {
        return std::nullopt;
    } catch (const ApiAnswer& refused) {
        return refused;
    }
    // The work above leaves by an exception in each case, so this line is just the refusing
    // default.
    return Unauthorised();
}

// Returns a copy made under the lock, so the value stays valid when another thread clears the map.
std::optional<std::string> GameApi::KnownHa1(const std::string& user)
{
    std::lock_guard<std::mutex> hold(mHa1Lock);
    const auto found = mHa1s.find(user);
    return found == mHa1s.end() ? std::nullopt : std::optional<std::string>(found->second);
}

// Entries may go out of date, since a changed row is not announced here. That is harmless because
// Authorise reads the table again when a remembered value fails, and the count is taken against
// the stored one.
void GameApi::RememberHa1(const std::string& user, const std::string& ha1)
{
    std::lock_guard<std::mutex> hold(mHa1Lock);
    // Bounded: past this many players it starts over.
    if (mHa1s.size() >= 100000)
        mHa1s.clear();
    mHa1s[user] = ha1;
}

// Creates a guest or repeats an earlier answer. Without a nonce the secret is random, no proof is
// kept, and a second registration of the id gets 409. With a nonce, the same id and nonce lead to
// the same secret each time.
ApiAnswer GameApi::RegisterGuest(Call& call, SqlTransaction& tx)
{
    // The body was judged before the address's allowance was spent.
    const std::string id = TextField(call.data, "userId");
    // A device that repeats its registration (its answer was lost) with the same nonce gets
    // the same secret; the secret derives from the nonce, so it is stored nowhere.
    const std::string registration = TextField(call.data, "registrationNonce", false);
    // The table holds this keyed hash instead of the nonce itself, so its contents do not suffice
    // to ask for the secret again.
    const std::string proof = registration.empty() ? std::string() : mDigest.Keyed("registration:" + registration);
    // Both ways give 32 hex digits: 16 random bytes written out, or the first half of a 64-digit
    // hash. The id is part of the hashed text, so one nonce used for two ids gives two secrets.
    const std::string secret =
        registration.empty() ? RandomHex(16) : mDigest.Keyed("guest-secret:" + id + ":" + registration).substr(0, 32);
    if (UserExists(tx, id)) {
        const auto held = tx.Exec("SELECT proof FROM guest_registrations WHERE user_id = $1", {id});
        // An existing player is answered just when this request carries a nonce, the player was
        // registered with one, and the two hashes agree. The stored HA1 needs no update, because
        // the derived secret is the one it was made from.
        if (proof.empty() || held.empty() || !SameText(held[0].Text(0), proof))
            return Error(409, "user exists");
        return Ok({{"properties", {{"userId", id}, {"secret", secret}}}});
    }
    // Of the secret itself only the HA1 is stored, which is why a lost secret has to be derived
    // again rather than looked up.
    tx.Exec("INSERT INTO users (user_id, ha1, firstname) VALUES ($1, $2, 'You')", {id, mDigest.Ha1(id, secret)});
    if (!proof.empty())
        tx.Exec("INSERT INTO guest_registrations (user_id, proof) VALUES ($1, $2)", {id, proof});
    return Ok({{"properties", {{"userId", id}, {"secret", secret}}}});
}

// Signs in or creates a social player on the strength of a token instead of a digest. The token
// must belong to the very id in the path; a valid token of another player is refused with 403.
ApiAnswer GameApi::RegisterSocial(Call& call, SqlTransaction& tx, const std::string& user)
{
    const auto token = call.request.headers.find("accesstoken");
    // Clients send their token only once challenged.
    if (token == call.request.headers.end())
        return Unauthorised();
    // The placeholder of builds without a social network proves nobody.
    if (token->second == "debug")
        return Error(403, "the access token does not belong to this user");
    // There are two sources of proof and one of them applies. With a network configured, the owner
    // that Handle asked for must match the path's id; otherwise the token is looked up in the
    // settings' own table of tokens.
    if (mSettings.socialTokenOwner &&
        (call.socialOwner.answer != TokenOwner::Answer::OWNER || call.socialOwner.id != user))
        return Error(403, "the access token does not belong to this user");
    const auto owner = token == call.request.headers.end() ? mSettings.socialTokens.end()
                                                           : mSettings.socialTokens.find(token->second);
    if (!mSettings.socialTokenOwner && (owner == mSettings.socialTokens.end() || owner->second != user))
        return Error(403, "the access token does not belong to this user");
    // Its id and fields were judged before the address's allowance was spent.
    const json& data = call.data.is_object() ? call.data : json::object();
    // The same secret at every registration: a player's other devices and tabs keep theirs,
    // so signing in on one never signs out another. Only a proven token earns it.
    const std::string secret = mDigest.Keyed("social-secret:" + user).substr(0, 32);
    const std::string firstname = TextField(data, "firstname", false);
    // For a known player the profile fields are overwritten, also with empty texts where the
    // request leaves them out. The locale keeps the value of the first registration, and progress
    // and balances are not touched.
    tx.Exec("INSERT INTO users (user_id, ha1, firstname, email, gender, locale, picture) VALUES ($1, $2, $3, $4, $5, $6,"
            " $7) ON CONFLICT (user_id) DO UPDATE SET ha1 = excluded.ha1, firstname = excluded.firstname,"
            " email = excluded.email, gender = excluded.gender, picture = excluded.picture",
        {user, mDigest.Ha1(user, secret), firstname, TextField(data, "email", false), TextField(data, "gender", false),
            TextField(data, "locale", false).empty() ? std::string("en_GB") : TextField(data, "locale", false),
            TextField(data, "picture", false)});
    return Ok({{"properties", {{"userId", user}, {"secret", secret}}}});
}

// Takes over after the login check. Batch and merge have their own handlers, any other method than
// GET goes to Write, and what remains below are reads, which answer 404 when no path fits.
ApiAnswer GameApi::UserRoute(Call& call, SqlTransaction& tx, const std::string& user, const std::string& rest)
{
    const std::string& method = call.request.method;
    if (method == "POST" && rest == "batch")
        return Batch(call, tx, user);
    if (method == "POST" && rest == "merge-user")
        return Merge(call, tx, user);
    if (method != "GET")
        return Write(call, tx, user, rest);

    if (rest.empty()) {
        // The row exists, since Authorise found the HA1 in it within this transaction. The column
        // numbers below follow the order of this SELECT, so a column added in the middle shifts
        // the ones after it.
        const auto rows = tx.Exec("SELECT firstname, ingame_coins, ingame_money, lives, total_lives, locale, timeact,"
                                  " level, unlocked_locations, music, sound, audience_tag, paid_user, email,"
                                  " received_like_bonus FROM users WHERE user_id = $1",
            {user});
        const SqlRow& r = rows.at(0);
        return Ok({{"properties", {{"userId", user}, {"firstname", r.Text(0)}, {"ingameCoins", Num(r.Real(1))},
                                      {"ingameMoney", Num(r.Real(2))}, {"lives", r.Int(3)}, {"totalLives", r.Int(4)},
                                      {"locale", r.Text(5)}, {"timestamp", Now()}, {"timeact", Num(r.Real(6))},
                                      {"level", r.Int(7)}, {"unlockedLocations", r.Int(8)}, {"music", r.Int(9)},
                                      {"sound", r.Int(10)}, {"audienceTag", r.Text(11)}, {"paidUser", r.Int(12)},
                                      {"email", r.Text(13)}, {"receivedLikeBonus", r.Int(14)}}}});
    }
    if (rest == "friends") {
        std::vector<json> list;
        // A friend who has registered shows his own first name and level; one who has not shows
        // the name from the list and level 0. The timer is the time of the last life this player
        // sent him, or 0, and it counts gifts whatever became of them.
        for (const auto& r : tx.Exec("SELECT f.friend_id, COALESCE(u.firstname, f.name), COALESCE(u.level, 0),"
                                     " COALESCE((SELECT MAX(created) FROM inbox i WHERE i.kind = 'gift' AND"
                                     " i.from_user = f.user_id AND i.to_user = f.friend_id AND i.type = 'life'), 0)"
                                     " FROM friends f LEFT JOIN users u ON u.user_id = f.friend_id"
                                     " WHERE f.user_id = $1" +
                         FriendsBack() + " ORDER BY f.friend_id",
                 {user}))
            list.push_back({{"userId", r.Text(0)}, {"firstname", r.Text(1)}, {"actionTimer", r.Int(3)},
                {"level", r.Int(2)}});
        return Ok(Elements(list));
    }
    if (rest == "scores") {
        std::vector<json> list;
        for (const auto& r : tx.Exec("SELECT stage, score, earned FROM scores WHERE user_id = $1 AND map_id = 0"
                                     " ORDER BY stage",
                 {user}))
            list.push_back({{"stage", r.Int(0)}, {"score", Num(r.Real(1))}, {"earned", r.Int(2)}});
        return Ok(Elements(list));
    }
    if (rest == "highscores") {
        // Reading a missing parameter creates an empty text, which WholeNumber refuses, so both
        // levels are required. The map may be left out and is then 0.
        const long long first = WholeNumber(call.query["startLevel"], "startLevel");
        const long long last = WholeNumber(call.query["endLevel"], "endLevel");
        const long long map = call.query.count("mapId") ? WholeNumber(call.query["mapId"], "mapId") : 0;
        // Both ends are included, so a difference of 200 allows 201 levels in one answer.
        if (last < first || last - first > 200)
            return Error(400, "bad level range");
        std::map<long long, json> levels;
        // One query fetches the scores of the player and his friends for all levels asked for. The
        // parameters are numbered by their place in the list and not by their order in the text:
        // $1 is the user, $2 the map.
        for (const auto& r : tx.Exec("SELECT s.stage, s.score, s.user_id FROM scores s WHERE s.map_id = $2 AND"
                                     " s.stage >= $3 AND s.stage <= $4 AND (s.user_id = $1 OR s.user_id IN"
                                     " (SELECT f.friend_id FROM friends f WHERE f.user_id = $1" +
                         FriendsBack() + "))"
                                     " ORDER BY s.stage, s.score DESC, s.user_id",
                 {user, map, first, last})) {
            // The first row of a level finds a null value here and turns it into a list. Levels
            // without a score get no entry in the answer.
            json& scores = levels[r.Int(0)];
            if (scores.is_null())
                scores = json::array();
            // Rows arrive with the best score first, so the place is the list's size before adding
            // plus one: 900 and then 700 get positions 1 and 2. Equal scores are ordered by user
            // id and still get different positions.
            scores.push_back({{"position", scores.size() + 1}, {"score", Num(r.Real(1))}, {"userId", r.Text(2)}});
        }
        std::vector<json> list;
        for (auto& [level, scores] : levels)
            list.push_back({{"level", level}, {"scores", scores}});
        return Ok(Elements(list));
    }
    if (rest == "products/available")
        return Ok({{"properties", ProductCatalogue()}});
    if (rest == "products") {
        std::vector<json> list;
        for (const auto& r : tx.Exec("SELECT product_id, quantity FROM bought WHERE user_id = $1 AND quantity > 0"
                                     " ORDER BY product_id",
                 {user}))
            list.push_back({{"productId", r.Text(0)}, {"properties", {{"value", Num(r.Real(1))}}}});
        return Ok(Elements(list));
    }
    if (rest == "inbox") {
        json groups = json::array();
        // Both groups are sent in this order even when one is empty, and they show entries not yet
        // enabled or deleted.
        for (const char* kind : {"gift", "request"}) {
            json entries = json::array();
            for (const auto& r : tx.Exec("SELECT entry_id, value, from_user, type FROM inbox WHERE to_user = $1 AND"
                                         " kind = $2 AND state = 'new' ORDER BY created, entry_id",
                     {user, std::string(kind)}))
                entries.push_back({{"properties", {{"id", r.Text(0)}, {"value", r.Text(1)}, {"fromUserId", r.Text(2)},
                                                      {"type", r.Text(3)}}}});
            groups.push_back({{"class", json::array({kind})}, {"properties", entries}});
        }
        return Ok({{"properties", groups}});
    }
    if (rest == "unlocks") {
        std::vector<json> list;
        // Shows just the unlocks given for the chapter count the player has now. With
        // unlocked_locations at 3, rows of chapter 3 appear; once he reaches 4, they no longer
        // match and the list starts empty again.
        for (const auto& r : tx.Exec("SELECT n.from_user FROM unlocks n JOIN users u ON u.user_id = n.user_id WHERE"
                                     " n.user_id = $1 AND n.chapter = u.unlocked_locations ORDER BY n.from_user",
                 {user}))
            list.push_back({{"fromUserId", r.Text(0)}});
        return Ok(Elements(list));
    }
    if (rest == "settings")
        return Ok({{"properties", {{"og_explicit", ""}}}});
    static const PathPattern sublocation{PathPattern::Literal("sublocation/"), PathPattern::Digits()};
    PathMatch match;
    if (MatchPath(rest, match, sublocation)) {
        const long long map = std::stoll(match[1]);
        std::vector<json> scores;
        for (const auto& r : tx.Exec("SELECT stage, score, earned FROM scores WHERE user_id = $1 AND map_id = $2"
                                     " ORDER BY stage",
                 {user, map}))
            scores.push_back({{"stage", r.Int(0)}, {"score", Num(r.Real(1))}, {"earned", r.Int(2)}});
        json friendLevels = json::object();
        // Gives the highest stage with a score for each friend on this map. A friend who has no
        // score there is absent rather than listed with 0.
        for (const auto& r : tx.Exec("SELECT s.user_id, MAX(s.stage) FROM scores s JOIN friends f ON f.friend_id ="
                                     " s.user_id WHERE f.user_id = $1 AND s.map_id = $2" +
                         FriendsBack() + " GROUP BY s.user_id",
                 {user, map}))
            friendLevels[r.Text(0)] = r.Int(1);
        return Ok({{"properties", {{"scores", Elements(scores)}, {"friendLevels", {{"properties", friendLevels}}}}}});
    }
    return Error(404, "unknown path");
}

// Serves both direct requests and the entries of a batch. It undoes nothing itself: several
// branches write before they have checked everything and rely on the caller to roll back when the
// status is 300 or more.
ApiAnswer GameApi::Write(Call& call, SqlTransaction& tx, const std::string& user, const std::string& rest)
{
    const std::string& method = call.request.method;
    const json& data = call.data;
    const long long map = call.query.count("mapId") ? WholeNumber(call.query["mapId"], "mapId") : 0;
    PathMatch match;

    if (method == "PUT" && rest.empty()) {
        if (!data.is_object())
            return Error(400, "body must be an object");
        // Only lives are bounded by what is stored.
        if (const std::string why = CheckUserWrite(data, data.contains("lives") ? StoredTotalLives(tx, user) : 0);
            !why.empty())
            return Error(400, why);
        // Balances and switches are the last writer's; progress only ever rises, so a device
        // that never loaded the player cannot set it back.
        static const std::pair<const char*, const char*> plain[] = {{"timeact", "timeact"}, {"lives", "lives"},
            {"ingameMoney", "ingame_money"}, {"music", "music"}, {"sound", "sound"},
            {"receivedLikeBonus", "received_like_bonus"}};
        // The columns joined into the statement come from the fixed table above, while the client
        // supplies nothing but the value, which is passed as a parameter. Fields that are absent
        // keep what is stored.
        for (const auto& [field, column] : plain)
            if (data.contains(field)) {
                const double value = NumberField(data, field);
                if (value < 0)
                    return Error(400, std::string(field) + " below 0");
                tx.Exec(std::string("UPDATE users SET ") + column + " = $2 WHERE user_id = $1",
                    {user, StoredUserValue(field, value)});
            }
        static const std::pair<const char*, const char*> rising[] = {{"level", "level"},
            {"unlockedLocations", "unlocked_locations"}};
        // With a stored level of 12, a request that sends 9 leaves 12 and one that sends 15 stores
        // 15.
        for (const auto& [field, column] : rising)
            if (data.contains(field))
                tx.Exec(std::string("UPDATE users SET ") + column + " = CASE WHEN " + column + " < $2 THEN $2 ELSE " +
                        column + " END WHERE user_id = $1",
                    {user, static_cast<long long>(NumberField(data, field))});
        return Ok();
    }
    // For "levels/12/win", match[1] is "12" and match[2] is "win"; the literals in between take no
    // number.
    static const PathPattern levelPath{PathPattern::Literal("levels/"), PathPattern::Digits(), PathPattern::Literal("/"),
        PathPattern::Word({"start", "win", "loss"}), PathPattern::OptionalSlash()};
    if (method == "PUT" && MatchPath(rest, match, levelPath)) {
        const long long stage = std::stoll(match[1]);
        const std::string what = match[2];
        // The upper bound depends on the map from the query, so a stage that is valid on one map
        // may be refused on another.
        if (stage < 1 || stage > LevelsOnMap(map))
            return Error(400, "bad level");
        const char* column = what == "start" ? "starts" : what == "win" ? "wins" : "losses";
        // The first event of a level creates its row with 1 in one counter and the defaults in the
        // other two; later ones add 1. The column name is one of three constants.
        tx.Exec(std::string("INSERT INTO level_counts (user_id, map_id, stage, ") + column +
                    ") VALUES ($1, $2, $3, 1) ON CONFLICT (user_id, map_id, stage) DO UPDATE SET " + column +
                    " = level_counts." + column + " + 1",
            {user, map, stage});
        // The win has already been counted here. If the result turns out to be bad, the rollback
        // takes the count back as well.
        if (what == "win") {
            if (const std::string why = CheckLevelResult(data); !why.empty())
                return Error(400, why);
            const double score = NumberField(data, "score");
            const long long earned = static_cast<long long>(NumberField(data, "earned"));
            if (score < 0 || earned < 0 || earned > 3)
                return Error(400, "bad result");
            // The best score and the best earned value are kept separately and may stem from
            // different games: 500 with 3 followed by 800 with 1 leaves 800 with 3.
            tx.Exec("INSERT INTO scores (user_id, map_id, stage, score, earned) VALUES ($1, $2, $3, $4, $5)"
                    " ON CONFLICT (user_id, map_id, stage) DO UPDATE SET"
                    " score = CASE WHEN scores.score < excluded.score THEN excluded.score ELSE scores.score END,"
                    " earned = CASE WHEN scores.earned < excluded.earned THEN excluded.earned ELSE scores.earned END",
                {user, map, stage, score, earned});
            // Wins on other maps leave the player's level alone. On map 0 the level becomes the
            // highest stage won, so winning stage 5 again at level 9 changes nothing.
            if (map == 0)
                tx.Exec("UPDATE users SET level = CASE WHEN level < $2 THEN $2 ELSE level END WHERE user_id = $1",
                    {user, stage});
        }
        return Ok();
    }
    static const PathPattern chapterPath{PathPattern::Literal("chapters/"), PathPattern::Digits()};
    if (method == "PUT" && MatchPath(rest, match, chapterPath)) {
        const std::string type = TextField(data, "type");
        if (type != "FRIENDS" && type != "INAPP")
            return Error(400, "bad unlock type");
        if (const long long chapters = std::stoll(match[1]); chapters < 1 || chapters > ChaptersInWorld())
            return Error(400, "no such chapter");
        // The chapter number becomes the new count of unlocked locations, but only upwards:
        // chapter 3 raises a 2 to 3 and leaves a 5 as it is.
        tx.Exec("UPDATE users SET unlocked_locations = CASE WHEN unlocked_locations < $2 THEN $2 ELSE"
                " unlocked_locations END WHERE user_id = $1",
            {user, std::stoll(match[1])});
        return Ok();
    }
    if (method == "PUT" && rest == "products") {
        // Uses up one piece. The condition keeps the quantity from falling below 0, and a product
        // the player does not hold changes no row and is still answered as a success.
        tx.Exec("UPDATE bought SET quantity = quantity - 1 WHERE user_id = $1 AND product_id = $2 AND quantity > 0",
            {user, TextField(data, "productId")});
        return Ok();
    }
    // The price comes from the catalogue entry and not from the request. Packages go to the
    // receipt check, and other products are paid for with one of the two balances.
    if (method == "POST" && rest == "products") {
        const std::string product = TextField(data, "productId");
        const json* entry = FindProduct(product);
        if (!entry)
            return Error(404, "unknown product");
        const std::string type = (*entry)["type"];
        if (type == "package")
            return CreditStorePackage(tx, user, product, data, *entry, mSettings.storeReceiptKey);
        // Packages credit gold for real money: only a store receipt checked here could allow that.
        if (type == "package")
            return Error(403, "no verifiable store receipt");
        const std::string currency = TextField(data, "currency");
        if (currency != "crystals" && currency != "coins")
            return Error(400, "bad currency");
        // The charge comes before the item is added, so a player who cannot pay leaves with the
        // refusal and without the product.
        if (auto refused = ChargeStoreItem(tx, user, *entry, currency))
            return *refused;
        // Orbs are kept in stock, and the catalogue's value says how many one purchase holds: a
        // value of 3 added to 2 in stock makes 5. Products of other types leave no row in bought
        // here.
        if (type == "orb")
            tx.Exec("INSERT INTO bought (user_id, product_id, quantity) VALUES ($1, $2, $3) ON CONFLICT (user_id,"
                    " product_id) DO UPDATE SET quantity = bought.quantity + excluded.quantity",
                {user, product, (*entry)["properties"]["value"].get<double>()});
        // The balances after the charge: another device of the player may have changed them.
        const auto rows = tx.Exec("SELECT ingame_money, ingame_coins FROM users WHERE user_id = $1", {user});
        return Ok({{"properties", {{"userId", user}, {"ingameMoney", Num(rows.at(0).Real(0))},
                                      {"ingameCoins", Num(rows.at(0).Real(1))}}}});
    }
    // The list succeeds or fails as a whole. If the third recipient is refused, the entries
    // already inserted for the first two are rolled back with it.
    if (method == "PUT" && (rest == "gifts" || rest == "requests")) {
        if (!data.is_array())
            return Error(400, "body must be a list");
        const bool gift = rest == "gifts";
        for (const json& item : data) {
            const std::string to = TextField(item, "toUserId");
            const std::string type = Lower(TextField(item, "type"));
            if (!ValidId(to) || to == user)
                return Error(400, "bad recipient");
            // Gifts may be lives or coins, and requests may ask for a life or an unlock. The type
            // was turned to lower case above, so "Life" is accepted and stored as "life".
            if (gift ? (type != "life" && type != "coins") : (type != "life" && type != "unlock"))
                return Error(400, "bad type");
            if (!UserExists(tx, to))
                return Error(404, "no such recipient");
            if (tx.Exec("SELECT 1 FROM friends f WHERE f.user_id = $1 AND f.friend_id = $2" + FriendsBack(), {user, to})
                    .empty())
                return Error(403, "gifts and requests go to friends only");
            // Asked for each item after the earlier ones were inserted, so entries of the same
            // list are already in the inbox when the next one is judged.
            if (const auto full = InboxRefusal(tx, gift ? "gift" : "request", to, user))
                return Error(429, *full);
            // The sender chooses the type but not the value: a gift's value is set by the server
            // and a request carries "1". The id, 24 hex digits, fits the alphabet that ValidId
            // demands when the recipient sends it back.
            tx.Exec("INSERT INTO inbox (entry_id, kind, to_user, from_user, type, value, state, created) VALUES ($1,"
                    " $2, $3, $4, $5, $6, 'new', $7)",
                {RandomHex(12), std::string(gift ? "gift" : "request"), to, user, type,
                    gift ? GiftValue(type) : std::string("1"), Now()});
        }
        return Ok();
    }
    static const PathPattern entryPath{PathPattern::Word({"gifts", "requests"}), PathPattern::Literal("/"),
        PathPattern::Segment(), PathPattern::Optional({"/enable/", "/enable"})};
    // The last comparison ties the method to the suffix: PUT needs "/enable" and DELETE must come
    // without it. "PUT gifts/ab/enable" and "DELETE gifts/ab" pass, while "PUT gifts/ab" falls
    // through to the 404 at the end.
    if ((method == "PUT" || method == "DELETE") && MatchPath(rest, match, entryPath) &&
        (method == "PUT") == match[3].matched) {
        const std::string kind = match[1] == "gifts" ? "gift" : "request";
        const std::string id = match[2];
        if (!ValidId(id))
            return Error(400, "bad entry id");
        // Finds an entry only if it is addressed to this player and still new. Enabling the same
        // entry a second time therefore gives 404, and a request cannot be granted twice.
        const auto rows = tx.Exec("SELECT from_user, type FROM inbox WHERE entry_id = $1 AND kind = $2 AND to_user = $3"
                                  " AND state = 'new'",
            {id, kind, user});
        if (rows.empty())
            return Error(404, "no such entry");
        // The row is marked instead of removed, because the friends list still reads the time of
        // the last life sent from it.
        tx.Exec("UPDATE inbox SET state = $2 WHERE entry_id = $1", {id, std::string(method == "PUT" ? "enabled" : "deleted")});
        // Granting a request acts in favour of its sender, so the roles swap: a life becomes a new
        // gift from this player in the sender's inbox. An unlock is recorded for the chapter count
        // the sender has now, and a second one from the same friend for that chapter has no
        // effect. Enabling a gift does no more than mark it; no balance changes here.
        if (method == "PUT" && kind == "request") {
            const std::string from = rows[0].Text(0);
            if (rows[0].Text(1) == "life")
                tx.Exec("INSERT INTO inbox (entry_id, kind, to_user, from_user, type, value, state, created) VALUES"
                        " ($1, 'gift', $2, $3, 'life', '1', 'new', $4)",
                    {RandomHex(12), from, user, Now()});
            else
                tx.Exec("INSERT INTO unlocks (user_id, from_user, chapter) SELECT user_id, $2, unlocked_locations FROM"
                        " users WHERE user_id = $1 ON CONFLICT (user_id, from_user, chapter) DO NOTHING",
                    {from, user});
        }
        return Ok();
    }
    if (method == "PUT" && rest == "devices") {
        static const std::pair<const char*, std::size_t> bounded[] = {{"deviceId", MAX_STORED_ID}, {"platform", 32},
            {"mac", MAX_STORED_ID}};
        // The length check treats the fields as optional. A missing deviceId passes here and is
        // refused at the insert below, where it is required.
        for (const auto& [field, most] : bounded)
            if (TextField(data, field, false).size() > most)
                return Error(400, std::string("field ") + field + " is longer than " + std::to_string(most));
        tx.Exec("INSERT INTO devices (user_id, device_id, platform, mac) VALUES ($1, $2, $3, $4) ON CONFLICT (user_id,"
                " device_id) DO UPDATE SET platform = excluded.platform, mac = excluded.mac",
            {user, TextField(data, "deviceId"), TextField(data, "platform", false), TextField(data, "mac", false)});
        return Ok();
    }
    if (method == "PUT" && rest == "friends") {
        if (!data.is_array())
            return Error(400, "body must be a list");
        // Friends see each other's names, levels and scores: where a network can be asked,
        // they are the friends it lists for the player's own token; a guest has none anywhere.
        std::optional<std::set<std::string>> listed;
        // No set at all means that the sent list is taken unfiltered, while an empty set lets
        // nobody through. A guest gets the empty set, so whatever he sends, his stored list ends
        // up empty.
        if (mSettings.socialFriends || IsGuest(user)) {
            listed.emplace();
            if (!IsGuest(user)) {
                const TokenFriends& known = call.socialFriends;
                if (known.owner.answer != TokenOwner::Answer::OWNER || known.owner.id != user)
                    return Error(403, "the access token does not belong to this user");
                listed->insert(known.ids.begin(), known.ids.end());
            }
        }
        // Tested on the list as sent, before filtering and before the old rows are deleted.
        if (data.size() > SocialTokenCheck::MOST_FRIENDS)
            return Error(413, "too many friends");
        // The new list replaces the old one completely, so a friend missing from it is gone. If a
        // later item is refused, the rollback brings the old rows back.
        tx.Exec("DELETE FROM friends WHERE user_id = $1", {user});
        for (const json& item : data) {
            const std::string id = TextField(item, "id");
            if (!ValidId(id))
                return Error(400, "bad friend id");
            // Somebody the network does not list is passed over without an error, and the rest of
            // the list is still stored.
            if (listed && !listed->count(id))
                continue;
            if (TextField(item, "name", false).size() > 256)
                return Error(400, "a friend's name is at most 256 characters");
            tx.Exec("INSERT INTO friends (user_id, friend_id, name) VALUES ($1, $2, $3) ON CONFLICT (user_id,"
                    " friend_id) DO UPDATE SET name = excluded.name",
                {user, id, TextField(item, "name", false)});
        }
        return Ok();
    }
    return Error(404, "unknown path");
}

// Runs a list of the player's own writes through Write in their order, inside the transaction of
// the batch request. A failed entry is reported in its result and does not stop those after it, so
// the batch itself answers as a success.
ApiAnswer GameApi::Batch(Call& call, SqlTransaction& tx, const std::string& user)
{
    const json& chunk = call.data;
    if (!chunk.is_object() || !chunk.contains("properties") || !chunk["properties"].is_array())
        return Error(400, "a batch is an object with a list of requests");
    if (chunk["properties"].size() > MAX_BATCH_ENTRIES)
        return Error(413, "a batch holds at most " + std::to_string(MAX_BATCH_ENTRIES) + " requests");
    // A chunk whose answer was lost comes again; its writes must not count twice.
    if (chunk.contains("id")) {
        const std::string id = TextField(chunk, "id");
        if (id.empty() || id.size() > MAX_STORED_ID)
            return Error(400, "a batch id is 1 to " + std::to_string(MAX_STORED_ID) + " characters");
        // The id is stored in the same transaction as the writes it stands for, so it is on record
        // exactly when they are. No changed row means that this batch was already carried out. Ids
        // are kept per user, so two players may use the same one.
        tx.Exec("INSERT INTO batches (user_id, batch_id) VALUES ($1, $2) ON CONFLICT (user_id, batch_id) DO NOTHING",
            {user, id});
        if (tx.Changes() == 0)
            return Ok({{"properties", json::array()}, {"duplicate", true}});
    }
    const std::string own = BASE + "user/" + user + "/";
    json results = json::array();
    int index = 0;
    for (const json& entry : chunk["properties"]) {
        // An entry that is no object becomes null here. Its texts then read as empty, and it fails
        // with 400 on its own.
        const json properties = entry.is_object() ? entry.value("properties", json()) : json();
        // A field of another type fails its own entry, not the batch.
        const auto text = [&properties](const char* name) {
            return properties.is_object() && properties.contains(name) && properties[name].is_string()
                ? properties[name].get<std::string>()
                : std::string();
        };
        const std::string uri = text("uri");
        const std::string method = text("method");
        ApiAnswer answer;
        const std::string path = uri.substr(0, uri.find('?'));
        // The prefix is compared with the uri as sent and must spell out this user's path, for
        // example "/v0.3/user/7/" for user 7. Of the POST requests, a purchase at "products" is
        // the one allowed.
        if (uri.empty())
            answer = Error(400, "an entry's uri is a text");
        else if (uri.size() > MAX_ENTRY_URI_LENGTH)
            answer = Error(414, "uri too long");
        else if (path.rfind(own, 0) != 0 || (method != "PUT" && method != "POST" && method != "DELETE") ||
            (method == "POST" && path != own + "products"))
            answer = Error(403, "not one of the caller's own writes");
        else {
            // The inner request has no headers and no body. The entry's data goes straight into
            // the call, and the login of the outer request stands for all entries.
            ApiRequest inner{method, uri, {}, {}};
            const auto mark = uri.find('?');
            Call innerCall{inner, PercentDecode(path.substr(own.size()), false),
                ParseQuery(mark == std::string::npos ? std::string() : uri.substr(mark + 1)),
                properties.value("data", json::object()), user, call.nonce};
            // Tested on the decoded path, so that "ba%74ch" is recognised as "batch" as well.
            if (innerCall.path.find("..") != std::string::npos || innerCall.path == "batch" ||
                innerCall.path == "merge-user")
                answer = Error(403, "not one of the caller's own writes");
            else {
                // Each entry stands or falls on its own.
                const std::string savepoint = "entry" + std::to_string(index);
                // The savepoint's name is made from the running index, so no text of the request
                // enters the statement.
                tx.Exec("SAVEPOINT " + savepoint);
                // Only refusals and JSON errors count as a failure of the entry. An error of the
                // database leaves the function and ends the whole batch.
                try {
                    answer = Write(innerCall, tx, user, innerCall.path);
                } catch (const Refusal& refusal) {
                    answer = Error(refusal.status, refusal.message);
                } catch (const json::exception& error) {
                    answer = Error(400, error.what());
                }
                tx.Exec((answer.status >= 300 ? "ROLLBACK TO SAVEPOINT " : "RELEASE SAVEPOINT ") + savepoint);
                // Rolling back to a savepoint undoes its changes but leaves it in place, so it has
                // to be released as well.
                if (answer.status >= 300)
                    tx.Exec("RELEASE SAVEPOINT " + savepoint);
            }
        }
        // One result for each entry, in the order sent and with its uri, lets the client match
        // them up.
        json result = {{"uri", uri}, {"status", answer.status}};
        if (answer.body.contains("error"))
            result["error"] = answer.body["error"];
        results.push_back({{"properties", result}});
        ++index;
    }
    return Ok({{"properties", results}});
}

// Takes the progress, settings and scores of a source account into the caller's own. The caller's
// login has already been checked for the target; the source needs its own proof. The source
// account stays, and of its values only a guest's gold may be changed.
ApiAnswer GameApi::Merge(Call& call, SqlTransaction& tx, const std::string& user)
{
    const std::string source = TextField(call.data, "sourceUserId");
    if (!ValidId(source) || source == user)
        return Error(400, "bad source user");
    // The caller proves he holds the source account too: a digest of its HA1 over this
    // request's nonce and the target.
    const auto rows = tx.Exec("SELECT ha1 FROM users WHERE user_id = $1", {source});
    const std::string proof = TextField(call.data, "sourceProof", false);
    // The proof is the MD5 of the source's HA1, the nonce and the target's id, joined by colons,
    // so it fits neither another nonce nor another target. An unknown source gets the same answer
    // as a wrong proof and cannot be told apart from it.
    if (rows.empty() || !SameText(proof, Md5Hex(rows[0].Text(0) + ":" + call.nonce + ":" + user)))
        return Error(403, "no proof of the source account");
    if (!call.data.contains("fields") || !call.data["fields"].is_array())
        return Error(400, "missing fields");
    // Progress is compared with the target's row as stored, before any field is taken over.
    const auto stored = tx.Exec("SELECT level, unlocked_locations FROM users WHERE user_id = $1", {user});
    static const std::map<std::string, std::string> columns = {{"music", "music"}, {"sound", "sound"},
        {"unlockedLocations", "unlocked_locations"}, {"level", "level"}};
    for (const json& field : call.data["fields"]) {
        const std::string name = TextField(field, "name");
        const auto column = columns.find(name);
        // The table lists the fields that may be taken over and supplies the column names joined
        // into the SQL. An unknown name refuses the entire merge, including fields handled before
        // it.
        if (column == columns.end())
            return Error(400, "cannot merge " + name);
        const std::string& c = column->second;
        // With "max" the higher of the two values stays; otherwise the source's value replaces the
        // target's. Music and sound keep that result, while level and unlocked locations are
        // raised again further down.
        if (TextField(field, "strategy", false) == "max")
            tx.Exec("UPDATE users SET " + c + " = (SELECT CASE WHEN t." + c + " < s." + c + " THEN s." + c + " ELSE t." +
                    c + " END FROM users t, users s WHERE t.user_id = $1 AND s.user_id = $2) WHERE user_id = $1",
                {user, source});
        else
            tx.Exec("UPDATE users SET " + c + " = (SELECT " + c + " FROM users WHERE user_id = $2) WHERE user_id = $1",
                {user, source});
    }
    // Progress is never lost by a merge: the levels passed and each level's best result rise
    // to the higher of the two accounts.
    tx.Exec("UPDATE users SET level = (SELECT CASE WHEN t.level < s.level THEN s.level ELSE t.level END FROM users t,"
            " users s WHERE t.user_id = $1 AND s.user_id = $2) WHERE user_id = $1",
        {user, source});
    // Restores what a plain copy may have lowered. Say the target has level 20 and the source 12,
    // and level is copied without "max": the copy gives 12, the comparison above then sees 12 on
    // both sides, and this step brings back 20.
    if (!stored.empty())
        tx.Exec("UPDATE users SET level = CASE WHEN level < $2 THEN $2 ELSE level END, unlocked_locations = CASE WHEN"
                " unlocked_locations < $3 THEN $3 ELSE unlocked_locations END WHERE user_id = $1",
            {user, stored[0].Int(0), stored[0].Int(1)});
    // A guest's gold is his, bought with money or not: merged into an account it goes along,
    // once (the guest keeps none), up to what a balance holds. Only that way: gold never
    // leaves an account for a guest.
    if (source.find('-') != std::string::npos && user.find('-') == std::string::npos) {
        // Has to run before the guest's balance is cleared, since it reads that balance: 30 and 20
        // make 50, and a sum above the maximum becomes the maximum.
        tx.Exec("UPDATE users SET ingame_money = (SELECT CASE WHEN t.ingame_money + s.ingame_money > $3 THEN $3 ELSE"
                " t.ingame_money + s.ingame_money END FROM users t, users s WHERE t.user_id = $1 AND s.user_id = $2)"
                " WHERE user_id = $1",
            {user, source, GameLimits::MAX_BALANCE});
        // With the balance at 0, merging the same guest again adds nothing.
        tx.Exec("UPDATE users SET ingame_money = 0 WHERE user_id = $1", {source});
    }
    // Levels only the source has played are copied, and where both have a result the better score
    // and the better earned value are kept, each on its own. Repeating the merge therefore changes
    // nothing.
    tx.Exec("INSERT INTO scores (user_id, map_id, stage, score, earned) SELECT $1, map_id, stage, score, earned FROM"
            " scores WHERE user_id = $2 ON CONFLICT (user_id, map_id, stage) DO UPDATE SET"
            " score = CASE WHEN scores.score < excluded.score THEN excluded.score ELSE scores.score END,"
            " earned = CASE WHEN scores.earned < excluded.earned THEN excluded.earned ELSE scores.earned END",
        {user, source});
    return Ok();
}

} // namespace gameserver
