/*
 * Answers a small social network's requests out of SQL tables, and holds the administrative calls
 * that fill those tables. Handle checks and parses the body, sends a login to Login, which opens
 * short transactions of its own, and runs the other requests it accepts inside one transaction.
 * Login writes a token row; TokenOwner later turns that token back into a user id for Graph,
 * Dialog and DebugToken, so those share no session state beyond the table. Handlers report
 * refusals as an Answer built by Error, while the administrative calls throw std::runtime_error.
 * CreateSchema has to have run on the storage before anything else here is used.
 */
#include "social/SocialApi.h"

#include "Digest.h"
#include "SchemaColumns.h"

#include <openssl/evp.h>

#include <chrono>
#include <regex>
#include <set>
#include <stdexcept>
#include <thread>

using json = nlohmann::json;
using gameserver::SqlRow;
using gameserver::SqlTransaction;

namespace socialnet {
namespace {

// Whole seconds since the epoch by the system clock. The values are stored in rows and compared
// after a restart, which a steady clock's readings would not allow.
long long Now()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The shape of a refusal: Error(404, "unknown path") has status 404 and the body {"error":
// {"message": "unknown path", "type": "OAuthException", "code": 100}}. The HTTP status and the
// code in the body are independent of each other.
Answer Error(int status, const std::string& message, int code = 100)
{
    Answer answer;
    answer.status = status;
    answer.body = {{"error", {{"message", message}, {"type", "OAuthException"}, {"code", code}}}};
    return answer;
}

// Reads a field leniently: a string as it is, an integer as its decimal text, so 12 and "12" read
// alike. A missing field, null, a boolean, a fraction, an array or an object gives an empty text,
// so a caller that must tell missing from empty has to ask contains itself.
std::string Text(const json& object, const char* name)
{
    if (!object.is_object() || !object.contains(name))
        return "";
    const json& value = object[name];
    return value.is_string() ? value.get<std::string>() : value.is_number_integer() ? std::to_string(value.get<long long>()) : "";
}

// Derives 32 bytes and writes them as 64 lowercase hex digits. The salt goes in as the characters
// of its text, not decoded from hex. The result is compared with what accounts already store, so a
// change to the rounds, the digest or the length would make the stored passwords stop matching.
std::string PasswordHash(const std::string& password, const std::string& salt)
{
    unsigned char out[32];
    PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
        reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()), 20000, EVP_sha256(),
        sizeof out, out);
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : out) {
        // High half first: the byte 0xa7 gives digits[10] and digits[7], "a7".
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

// The whole text must match, 1 to 64 characters. A space is not among them, and Login relies on
// that when it joins an address and a login with a space into one key.
bool ValidLogin(const std::string& login)
{
    static const std::regex pattern("[A-Za-z0-9_.@-]{1,64}");
    return std::regex_match(login, pattern);
}

// Throws for an unknown login instead of returning an empty id, so the callers can't go on to
// write a row that belongs to nobody.
std::string UserOfLogin(SqlTransaction& tx, const std::string& login)
{
    const auto rows = tx.Exec("SELECT user_id FROM accounts WHERE login = $1", {login});
    if (rows.empty())
        throw std::runtime_error("no account " + login);
    return rows[0].Text(0);
}

// The first account gets 100000000001 and, with three stored, the next gets 100000000004. Ids stay
// distinct as long as rows are not removed from accounts. Their equal length also makes the text
// order that FriendsPage pages by the same as the numeric one.
std::string NewUserId(SqlTransaction& tx)
{
    const auto rows = tx.Exec("SELECT COUNT(*) FROM accounts");
    return std::to_string(100000000001LL + (rows.empty() ? 0 : rows[0].Int(0)));
}

// Stores a friendship as two rows, one for each direction, each with an invitation token of its
// own. Linking the same pair again keeps the existing rows, so invitation tokens already handed
// out go on working. An account is not linked to itself.
void Link(SqlTransaction& tx, const std::string& a, const std::string& b)
{
    if (a == b)
        return;
    for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, a}})
        tx.Exec("INSERT INTO friendships (user_id, friend_id, invite_token) VALUES ($1, $2, $3) ON CONFLICT (user_id,"
                " friend_id) DO NOTHING",
            {from, to, "AVj" + gameserver::RandomHex(12)});
}

} // namespace

// Keeps a reference to the storage, which must outlive this object.
SocialApi::SocialApi(gameserver::Storage& storage, std::string publicUrl)
    : mStorage(storage)
    , mPublicUrl(std::move(publicUrl))
{
}

// Can run at each start: tables that exist are left alone, and columns that an older tokens table
// lacks are added afterwards.
void SocialApi::CreateSchema(gameserver::Storage& storage)
{
    storage.Run([](SqlTransaction& tx) {
        for (const char* sql : {
                 "CREATE TABLE IF NOT EXISTS accounts (user_id TEXT PRIMARY KEY, login TEXT NOT NULL UNIQUE, salt TEXT"
                 " NOT NULL, password TEXT NOT NULL, first_name TEXT NOT NULL, last_name TEXT NOT NULL, email TEXT NOT"
                 " NULL, gender TEXT NOT NULL, locale TEXT NOT NULL, plays BIGINT NOT NULL DEFAULT 0, picture_key TEXT"
                 " NOT NULL, dialog_outcome TEXT NOT NULL DEFAULT 'accept')",
                 "CREATE TABLE IF NOT EXISTS tokens (token TEXT PRIMARY KEY, user_id TEXT NOT NULL, created BIGINT NOT"
                 " NULL, used BIGINT NOT NULL DEFAULT 0, address TEXT NOT NULL DEFAULT '')",
                 "CREATE TABLE IF NOT EXISTS friendships (user_id TEXT NOT NULL, friend_id TEXT NOT NULL, invite_token"
                 " TEXT NOT NULL, PRIMARY KEY (user_id, friend_id))",
                 "CREATE TABLE IF NOT EXISTS app_requests (request_id TEXT PRIMARY KEY, from_user TEXT NOT NULL,"
                 " to_user TEXT NOT NULL, message TEXT NOT NULL, created BIGINT NOT NULL)",
                 "CREATE TABLE IF NOT EXISTS feed_posts (post_id TEXT PRIMARY KEY, user_id TEXT NOT NULL, link TEXT NOT"
                 " NULL, name TEXT NOT NULL, caption TEXT NOT NULL, description TEXT NOT NULL, picture TEXT NOT NULL,"
                 " created BIGINT NOT NULL)",
                 "CREATE TABLE IF NOT EXISTS og_posts (post_id TEXT PRIMARY KEY, seq BIGINT NOT NULL, user_id TEXT NOT"
                 " NULL, action TEXT NOT NULL, params TEXT NOT NULL, created BIGINT NOT NULL)",
                 "CREATE TABLE IF NOT EXISTS likes (user_id TEXT NOT NULL, page TEXT NOT NULL, PRIMARY KEY (user_id,"
                 " page))",
             })
            tx.Exec(sql);
    });
    // Tokens of earlier records were last used, as far as anyone knows, when they were made.
    if (gameserver::AddMissingColumn(storage, "tokens", "used", "BIGINT NOT NULL DEFAULT 0"))
        storage.Run([](SqlTransaction& tx) { tx.Exec("UPDATE tokens SET used = created"); });
    // A row that gets the default here names no client address, so Login does not take it as proof
    // that the account is signed in at a real one.
    gameserver::AddMissingColumn(storage, "tokens", "address", "TEXT NOT NULL DEFAULT ''");
    // The index covers "used", which an older tokens table has only after the steps above, so it
    // has to be made last.
    storage.Run([](SqlTransaction& tx) { tx.Exec("CREATE INDEX IF NOT EXISTS tokens_user ON tokens (user_id, used)"); });
}

// Returns the new account's user id. The email is made from the login, and gender and locale are
// the same for each account made here. An account added with plays false is listed as one to
// invite until its first successful login sets the flag.
std::string SocialApi::AddAccount(gameserver::Storage& storage, const std::string& login, const std::string& password,
    const std::string& firstName, const std::string& lastName, bool plays)
{
    if (!ValidLogin(login))
        throw std::runtime_error("a login is 1 to 64 letters, digits and _ . @ -");
    if (password.size() < 4)
        throw std::runtime_error("a password has at least 4 characters");
    std::string id;
    storage.Run([&](SqlTransaction& tx) {
        // Asked before the insert so that a taken login is reported by name and not as a broken
        // UNIQUE constraint.
        if (!tx.Exec("SELECT 1 FROM accounts WHERE login = $1", {login}).empty())
            throw std::runtime_error("the login " + login + " is taken");
        id = NewUserId(tx);
        const std::string salt = gameserver::RandomHex(16);
        tx.Exec("INSERT INTO accounts (user_id, login, salt, password, first_name, last_name, email, gender, locale,"
                " plays, picture_key) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11)",
            {id, login, salt, PasswordHash(password, salt), firstName, lastName, login + "@players.example", "female",
                "en_GB", plays ? 1LL : 0LL, gameserver::RandomHex(12)});
    });
    return id;
}

// Both logins are looked up before Link runs, so an unknown one throws before either row is
// written.
void SocialApi::Befriend(gameserver::Storage& storage, const std::string& loginA, const std::string& loginB)
{
    storage.Run([&](SqlTransaction& tx) { Link(tx, UserOfLogin(tx, loginA), UserOfLogin(tx, loginB)); });
}

// Sets what Dialog does for this account when a request brings no choice of its own.
void SocialApi::SetDialogOutcome(gameserver::Storage& storage, const std::string& login, const std::string& outcome)
{
    // Dialog tests for cancel and fail and treats what is left as accept, so a misspelt outcome
    // must be stopped here.
    if (outcome != "accept" && outcome != "cancel" && outcome != "fail")
        throw std::runtime_error("a dialog outcome is accept, cancel or fail");
    storage.Run([&](SqlTransaction& tx) {
        tx.Exec("UPDATE accounts SET dialog_outcome = $2 WHERE user_id = $1", {UserOfLogin(tx, login), outcome});
    });
}

// Liking a page twice leaves one row. Graph can ask about pages of 1 to 64 letters, digits and
// underscores.
void SocialApi::SetLike(gameserver::Storage& storage, const std::string& login, const std::string& page)
{
    storage.Run([&](SqlTransaction& tx) {
        tx.Exec("INSERT INTO likes (user_id, page) VALUES ($1, $2) ON CONFLICT (user_id, page) DO NOTHING",
            {UserOfLogin(tx, login), page});
    });
}

// Returns the user id of the main account. The friends get random passwords that are not reported
// anywhere.
std::string SocialApi::Seed(gameserver::Storage& storage, const std::string& login, const std::string& password)
{
    static const char* const FIRST[] = {"Alba", "Bruno", "Chiara", "Dmitri", "Elena", "Farid", "Greta", "Hugo",
        "Ines", "Jonas", "Katya", "Lucas", "Mira", "Nils", "Olga", "Pablo", "Quinn"};
    static const char* const LAST[] = {"Moreau", "Rossi", "Ivanova", "Garcia", "Becker", "Novak", "Silva"};
    const std::string me = AddAccount(storage, login, password, "Seeded", "Player", true);
    // Indexes 0 to 13 become ".player1" to ".player14" and 14 to 98 become ".invitee15" to
    // ".invitee99". The suffix takes up to 10 of the 64 characters a login may have, so the base
    // login must have 54 at most.
    for (int i = 0; i < 14 + 85; ++i) {
        const bool plays = i < 14;
        const std::string friendLogin = login + (plays ? ".player" : ".invitee") + std::to_string(i + 1);
        // 17 first names and 7 last names share no divisor, so a pair comes back only after 119
        // friends and the 99 made here all differ. Index 20 gives FIRST[3] and LAST[6], Dmitri
        // Silva.
        AddAccount(storage, friendLogin, gameserver::RandomHex(8), FIRST[i % 17], LAST[i % 7], plays);
        Befriend(storage, login, friendLogin);
    }
    return me;
}

// The parts are joined as they are, so the public URL must end with a slash.
std::string SocialApi::PictureUrl(const std::string& key) const
{
    return mPublicUrl + "picture/" + key + ".png";
}

// The user id behind a live token, or nothing when it is empty, over 128 characters, unknown or
// expired. It may also write: a use is recorded once the stored one is more than 60 seconds old,
// so a token last recorded at 100 is left alone at 160 and updated at 161. Login's trimming goes
// by that time.
std::optional<std::string> SocialApi::TokenOwner(SqlTransaction& tx, const std::string& token)
{
    if (token.empty() || token.size() > 128)
        return std::nullopt;
    // A token lasts as long as the network's long-lived ones do; then its owner signs in again.
    const long long now = Now();
    // A token made exactly 60 days ago is already refused, the same boundary at which Login
    // deletes it.
    const auto rows = tx.Exec("SELECT user_id, used FROM tokens WHERE token = $1 AND created > $2",
        {token, now - TOKEN_LIFETIME_SECONDS});
    if (rows.empty())
        return std::nullopt;
    // A token in use stays among its account's newest, however many logins others make.
    if (rows[0].Int(1) < now - USE_RECORDED_EVERY_SECONDS)
        tx.Exec("UPDATE tokens SET used = $2 WHERE token = $1", {token, now});
    return rows[0].Text(0);
}

namespace {

// A request that leaves something stored on the network.
bool IsWrite(const std::string& path, const json& body)
{
    if (path == "/dialog/apprequests" || path == "/dialog/feed")
        return true;
    // Graph queries arrive by POST whether they read or write, so the method named inside the body
    // decides. Graph takes a missing one as GET, and this test has to agree with it.
    return path == "/graph" && Text(body, "method") == "POST";
}

} // namespace

// The checks run from cheap to costly: size, JSON, pace of writes, and only then the transaction.
// A route added to the chain below runs inside that transaction and should do no slow work there.
Answer SocialApi::Handle(const Request& request)
{
    // 65536 bytes still pass; one more is refused before any parsing.
    if (request.body.size() > MAX_BODY)
        return Error(413, "the body is too large");
    json body = json::object();
    // An empty body stays an empty object, so GET requests go on and fields read from it come out
    // empty.
    if (!request.body.empty()) {
        // The last two arguments turn exceptions off and let comments in the JSON pass. Bad input
        // then comes back as a discarded value, which the next test catches.
        body = json::parse(request.body, nullptr, false, true);
        if (body.is_discarded() || !body.is_object())
            return Error(400, "the body is no JSON object");
    }
    // The key a password derives is costly by design: it is never derived while a
    // transaction, which every other request waits behind, is open.
    if (request.method == "POST" && request.path == "/oauth/login")
        return Login(body, request.remote);
    // What stays on the network (requests, feed posts, actions) comes at a bounded pace from
    // each address and each token.
    if (request.method == "POST" && IsWrite(request.path, body)) {
        const json& params = body.contains("params") && body["params"].is_object() ? body["params"] : body;
        // The token's limiter is asked only once the address's has let the request through. The
        // token is taken as plain text here; whether it is valid is found out inside the
        // transaction.
        if (!mWritesFromAddress.Allow(request.remote) || !mWritesOfToken.Allow(Text(params, "access_token")))
            return Error(429, "too many posts: try again later", 4);
    }
    Answer answer;
    mStorage.Run([&](SqlTransaction& tx) {
        static const std::regex picture("/picture/([0-9a-f]{1,32})\\.png");
        static const std::regex userPicture("/([0-9]{1,20})/picture");
        // Holds iterators into request.path, which outlives it.
        std::smatch match;
        if (request.method == "POST" && request.path == "/oauth/logout")
            answer = Logout(tx, body);
        else if (request.method == "POST" && request.path == "/graph")
            answer = Graph(tx, body);
        else if (request.method == "POST" && request.path == "/dialog/apprequests")
            answer = Dialog(tx, "apprequests", body);
        else if (request.method == "POST" && request.path == "/dialog/feed")
            answer = Dialog(tx, "feed", body);
        else if (request.method == "GET" && request.path == "/debug_token")
            answer = DebugToken(tx, request.query.count("input_token") ? request.query.at("input_token") : "");
        else if (request.method == "GET" && std::regex_match(request.path, match, picture))
            answer = Picture(tx, match[1]);
        else if (request.method == "GET" && std::regex_match(request.path, match, userPicture)) {
            // Goes by way of the picture key, so that a user's id and his picture's own address
            // lead to the same image.
            const auto rows = tx.Exec("SELECT picture_key FROM accounts WHERE user_id = $1", {std::string(match[1])});
            answer = rows.empty() ? Error(404, "no such user", 803) : Picture(tx, rows[0].Text(0));
        }
        else
            answer = Error(404, "unknown path");
    });
    return answer;
}

// Works in three stages: it reads the account in one transaction, derives and compares the
// password with none open, then stores the token in another. Around them stand three counts of
// failures: by address, by login at that address, and by login from everywhere. The first two
// refuse, the third only slows.
Answer SocialApi::Login(const json& body, const std::string& remote)
{
    const std::string login = Text(body, "login");
    const auto refused = [] { return Error(429, "too many failed logins: try again later", 4); };
    // One answer for a malformed login, an unknown one and a wrong password, so its text doesn't
    // tell which it was.
    const auto wrong = [] { return Error(401, "wrong login or password", 190); };
    // Each count takes this attempt as failed before it is checked and gives it back unless it
    // fails.
    ReservedFailures failures;
    if (!failures.Take(mFailedFromAddress, remote))
        return refused();
    // No account has such a login: only the address's count keeps it, and no key grows with it.
    if (!ValidLogin(login)) {
        // Must come before the return: without it the destructor of failures would give the
        // address's count back.
        failures.Failed();
        return wrong();
    }
    // A login's own key at an address: no login text can reach into another address's count.
    if (!failures.Take(mFailedLoginAtAddress, remote + " " + login))
        return refused();
    // Filled inside the transaction but needed after it, so the row is copied out. It stays empty
    // for an unknown login, and the attempt still goes through the counting and slowing below like
    // any other.
    std::optional<SqlRow> account;
    bool signedInHere = false;
    mStorage.Run([&](SqlTransaction& tx) {
        const auto rows = tx.Exec("SELECT user_id, salt, password FROM accounts WHERE login = $1", {login});
        if (rows.empty())
            return;
        account = rows[0];
        // True when the account holds a live token that was issued to this same address.
        signedInHere = !tx.Exec("SELECT 1 FROM tokens WHERE user_id = $1 AND address = $2 AND created > $3 LIMIT 1",
                               {account->Text(0), remote, Now() - TOKEN_LIFETIME_SECONDS})
                            .empty();
    });
    // Once strangers have failed at the login too often, one attempt at a time is checked, a
    // while later, and the others are turned away at once: guesses from however many
    // addresses come no faster together. Its owner, where he is signed in, is not held up.
    const bool counted = failures.Take(mFailedLogins, login);
    // Made only for a slowed attempt. A Turn can't be copied, so it is built in place, and it
    // lasts until Login returns: the wait and the password check both fall within it.
    std::optional<OneAtATime::Turn> turn;
    if (!counted && !signedInHere) {
        turn.emplace(mSlowedLogins, login);
        // The password was not looked at, so failures is left unmarked and the counts taken for
        // the address are given back.
        if (!turn->Held())
            return refused();
        // No transaction is open here, so the wait keeps only this request's own thread. Holding
        // the turn through it limits such attempts on one login to about one a second.
        std::this_thread::sleep_for(SLOWED_LOGIN);
    }
    // The test for a missing account must stay first, since the rest reads the row.
    if (!account || !gameserver::SameText(PasswordHash(Text(body, "password"), account->Text(1)), account->Text(2))) {
        failures.Failed();
        // When Take succeeded, its reservation simply stays counted. When it was refused nothing
        // was reserved, so the failure is added here; either way a wrong password counts once for
        // the login.
        if (!counted)
            mFailedLogins.Add(login);
        return wrong();
    }
    // From here the attempt has succeeded. Its reserved failures are given back on return, while
    // those of earlier attempts remain.
    const std::string user = account->Text(0);
    std::string token;
    mStorage.Run([&](SqlTransaction& tx) {
        const long long now = Now();
        // Tokens past their life prove nobody: they go.
        tx.Exec("DELETE FROM tokens WHERE created <= $1", {now - TOKEN_LIFETIME_SECONDS});
        // A token never reads like a placeholder or debug word: it is long and random.
        do
            token = "EAA" + gameserver::RandomHex(24);
        while (!tx.Exec("SELECT 1 FROM tokens WHERE token = $1", {token}).empty());
        // The token starts with used equal to created. It has to be stored before the trimming
        // below, which sorts it first: with 20 tokens already there it makes 21, and the one
        // dropped is the longest unused of the others, even when times are equal.
        tx.Exec("INSERT INTO tokens (token, user_id, created, used, address) VALUES ($1, $2, $3, $3, $4)",
            {token, user, now, remote});
        // Logins again and again keep a bounded number of tokens; those used longest ago go.
        tx.Exec("DELETE FROM tokens WHERE user_id = $1 AND token NOT IN (SELECT token FROM tokens WHERE user_id = $1"
                " ORDER BY token = $2 DESC, used DESC, created DESC LIMIT $3)",
            {user, token, static_cast<long long>(TOKENS_PER_ACCOUNT)});
        // Signing in to the app makes the account one who plays.
        tx.Exec("UPDATE accounts SET plays = 1 WHERE user_id = $1", {user});
    });
    Answer answer;
    answer.body = {{"access_token", token}, {"user_id", user}};
    return answer;
}

// Answers 200 with an empty object whether or not the token was known, so logging out twice is no
// error. The account's other tokens stay valid.
Answer SocialApi::Logout(SqlTransaction& tx, const json& body)
{
    tx.Exec("DELETE FROM tokens WHERE token = $1", {Text(body, "access_token")});
    return Answer{};
}

// An invalid token is no error here: the status stays 200 and is_valid is false. Asking counts as
// a use of the token, since it goes through TokenOwner.
Answer SocialApi::DebugToken(SqlTransaction& tx, const std::string& token)
{
    const auto owner = TokenOwner(tx, token);
    Answer answer;
    answer.body = {{"data", {{"is_valid", owner.has_value()}, {"user_id", owner.value_or("")}}}};
    return answer;
}

// The path and method of the query come from the body, not from the HTTP request. The token is
// checked before the path, so a bad token gets code 190 even on an unknown path.
Answer SocialApi::Graph(SqlTransaction& tx, const json& body)
{
    const json params = body.contains("params") && body["params"].is_object() ? body["params"] : json::object();
    const bool suppress = Text(params, "suppress_http_code") == "1";
    // With suppress_http_code set to "1" or 1 the refusal goes out as status 200, and the caller
    // has to look for "error" in the body.
    const auto refuse = [suppress](int status, const std::string& message, int code) {
        Answer answer = Error(status, message, code);
        if (suppress)
            answer.status = 200;
        return answer;
    };
    const auto owner = TokenOwner(tx, Text(params, "access_token"));
    if (!owner)
        return refuse(400, "invalid access token", 190);
    const std::string path = Text(body, "path");
    const std::string method = Text(body, "method").empty() ? "GET" : Text(body, "method");
    if (method == "GET" && (path == "me" || path == "/me"))
        return Me(tx, *owner);
    // The pages after the first that "me" holds.
    static const std::regex friendsPage("/?me/(friends|invitable_friends)(\\?after=([0-9]{1,20}))?");
    std::smatch page;
    if (method == "GET" && std::regex_match(path, page, friendsPage)) {
        Answer answer;
        // For "me/friends?after=100000000014" page[1] is "friends" and page[3] the id. A cursor in
        // the path wins over one in the parameters.
        answer.body = FriendsPage(tx, *owner, page[1] == "friends", page[3].matched ? std::string(page[3]) : Text(params, "after"));
        return answer;
    }
    static const std::regex likes("/?me/likes/([A-Za-z0-9_]{1,64})");
    // "100000000001/game:finish" splits into the user id, "game" and "finish"; the last two are
    // stored joined again by the colon.
    static const std::regex action("/?([0-9]{1,20})/([a-z0-9_]{1,40}):([a-z_]{1,40})");
    std::smatch match;
    // Both outcomes answer 200: a liked page gives one entry in data, any other an empty list.
    if (method == "GET" && std::regex_match(path, match, likes)) {
        Answer answer;
        answer.body = {{"data", json::array()}};
        if (!tx.Exec("SELECT 1 FROM likes WHERE user_id = $1 AND page = $2", {*owner, std::string(match[1])}).empty())
            answer.body["data"].push_back({{"id", std::string(match[1])}});
        return answer;
    }
    if (method == "POST" && std::regex_match(path, match, action)) {
        // The id in the path must be the token's owner, so a token can't post in another user's
        // name.
        if (match[1] != *owner)
            return refuse(403, "an action is posted by its own user", 200);
        const std::string id = gameserver::RandomHex(8);
        const auto count = tx.Exec("SELECT COUNT(*) FROM og_posts");
        json stored = params;
        // The token is a credential and must not be stored with the post. It goes before the size
        // is measured, so it takes nothing from the 4096 bytes the parameters may fill.
        stored.erase("access_token");
        if (stored.dump().size() > 4 * MAX_FIELD)
            return refuse(400, "an action's parameters are too long", 100);
        tx.Exec("INSERT INTO og_posts (post_id, seq, user_id, action, params, created) VALUES ($1, $2, $3, $4, $5, $6)",
            {id, count.empty() ? 0LL : count[0].Int(0) + 1, *owner, std::string(match[2]) + ":" + std::string(match[3]),
                stored.dump(), Now()});
        Answer answer;
        answer.body = {{"id", id}};
        return answer;
    }
    return refuse(404, "unknown graph path", 803);
}

// The flag picks both the set and the kind of id. The cursor is exclusive, and rows come in order
// of user id, so a page starts right after the last friend of the one before.
json SocialApi::FriendsPage(SqlTransaction& tx, const std::string& user, bool plays, const std::string& after)
{
    json data = json::array();
    // One more than a page tells whether another page follows.
    const auto rows = tx.Exec("SELECT a.user_id, a.first_name, a.last_name, a.picture_key, f.invite_token FROM friendships f"
                              " JOIN accounts a ON a.user_id = f.friend_id WHERE f.user_id = $1 AND a.plays = $2 AND"
                              " a.user_id > $3 ORDER BY a.user_id LIMIT $4",
        {user, plays ? 1LL : 0LL, after, static_cast<long long>(FRIENDS_PAGE + 1)});
    // Stops short of the extra row: of 5001 rows read, 5000 are sent.
    for (std::size_t i = 0; i < rows.size() && i < static_cast<std::size_t>(FRIENDS_PAGE); ++i) {
        const SqlRow& f = rows[i];
        const std::string name = f.Text(2).empty() ? f.Text(1) : f.Text(1) + " " + f.Text(2);
        const json picture = {{"data", {{"url", PictureUrl(f.Text(3))}, {"is_silhouette", false}}}};
        // Dialog accepts either form as a recipient, so an invitable friend can be named without
        // giving out his user id.
        data.push_back({{"id", plays ? f.Text(0) : f.Text(4)}, {"name", name}, {"picture", picture}});
    }
    json page = {{"data", data}};
    if (rows.size() > static_cast<std::size_t>(FRIENDS_PAGE)) {
        // The last friend sent, not the extra row: the next query asks for ids greater than this
        // one, so the extra row's id would skip that friend. It is a user id even on the invitable
        // list, and "next" is a path that Graph itself takes.
        const std::string last = rows[static_cast<std::size_t>(FRIENDS_PAGE) - 1].Text(0);
        page["paging"] = {{"cursors", {{"after", last}}},
            {"next", std::string(plays ? "me/friends" : "me/invitable_friends") + "?after=" + last}};
    }
    return page;
}

// The profile together with the first page of both friend lists; the later pages are fetched
// through Graph. The currency block is the same for each account.
Answer SocialApi::Me(SqlTransaction& tx, const std::string& user)
{
    const auto rows = tx.Exec(
        "SELECT first_name, last_name, email, gender, locale, picture_key FROM accounts WHERE user_id = $1", {user});
    if (rows.empty())
        return Error(404, "no such user", 803);
    const auto& r = rows[0];
    Answer answer;
    answer.body = {{"id", user}, {"first_name", r.Text(0)}, {"last_name", r.Text(1)}, {"email", r.Text(2)},
        {"gender", r.Text(3)}, {"locale", r.Text(4)},
        {"currency", {{"user_currency", "USD"}, {"currency_exchange", 10}, {"currency_exchange_inverse", 0.1},
                         {"usd_exchange", 1}, {"usd_exchange_inverse", 1}, {"currency_offset", 100}}},
        {"picture", {{"data", {{"url", PictureUrl(r.Text(5))}, {"is_silhouette", false}}}}},
        {"friends", FriendsPage(tx, user, true, "")}, {"invitable_friends", FriendsPage(tx, user, false, "")}};
    return answer;
}

// Settles the outcome first, then stores a feed post or one app request for each recipient. Cancel
// and fail return before anything is posted.
Answer SocialApi::Dialog(SqlTransaction& tx, const std::string& kind, const json& body)
{
    const auto owner = TokenOwner(tx, Text(body, "access_token"));
    if (!owner)
        return Error(400, "invalid access token", 190);
    // The player's own choice where the page asked him; else the account's setting.
    std::string outcome = Text(body, "choice");
    // Tests presence, not content: a choice that is there but empty or of another type is refused
    // and does not fall back to the account's setting.
    if (body.contains("choice")) {
        if (outcome != "accept" && outcome != "cancel" && outcome != "fail")
            return Error(400, "a dialog's choice is accept, cancel or fail", 100);
    } else {
        const auto rows = tx.Exec("SELECT dialog_outcome FROM accounts WHERE user_id = $1", {*owner});
        outcome = rows.empty() ? "accept" : rows[0].Text(0);
    }
    // Cancelling is a normal result with status 200, unlike the failed outcome below, which
    // answers 500.
    if (outcome == "cancel") {
        Answer answer;
        answer.body = {{"cancelled", true}};
        return answer;
    }
    if (outcome == "fail")
        return Error(500, "the dialog failed", 1);
    if (kind == "feed") {
        // Lengths are in bytes, and exactly 1024 still passes. All five are checked before the
        // insert.
        for (const char* field : {"link", "name", "caption", "description", "picture"})
            if (Text(body, field).size() > MAX_FIELD)
                return Error(400, std::string("the ") + field + " is longer than " + std::to_string(MAX_FIELD), 100);
        const std::string id = *owner + "_" + gameserver::RandomHex(8);
        tx.Exec("INSERT INTO feed_posts (post_id, user_id, link, name, caption, description, picture, created) VALUES ($1,"
                " $2, $3, $4, $5, $6, $7, $8)",
            {id, *owner, Text(body, "link"), Text(body, "name"), Text(body, "caption"), Text(body, "description"),
                Text(body, "picture"), Now()});
        Answer answer;
        answer.body = {{"post_id", id}};
        return answer;
    }
    std::vector<std::string> recipients;
    const std::string to = Text(body, "to");
    std::size_t at = 0;
    // Splits at commas and drops empty pieces: "7,,9" gives "7" from 0, nothing from 2 and "9"
    // from 3, where no comma is left and the loop ends. Spaces are kept as part of an id.
    while (at < to.size()) {
        const auto comma = to.find(',', at);
        const std::string id = to.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        if (!id.empty())
            recipients.push_back(id);
        if (comma == std::string::npos)
            break;
        at = comma + 1;
    }
    if (Text(body, "message").size() > MAX_FIELD)
        return Error(400, "the message is longer than " + std::to_string(MAX_FIELD), 100);
    // Counts the names as given, before repeats are dropped, so 51 mentions of one friend are
    // refused.
    if (recipients.size() > MAX_RECIPIENTS)
        return Error(400, "at most 50 recipients a request", 100);
    // Recipients are the sender's friends, named by user id or by invitation token.
    json sent = json::array();
    // Holds the friends' user ids rather than the texts sent, which is how an id and an invitation
    // token for the same friend are recognised as one.
    std::set<std::string> named;
    const std::string request = gameserver::RandomHex(8);
    for (const std::string& id : recipients) {
        const auto rows = tx.Exec("SELECT friend_id FROM friendships WHERE user_id = $1 AND (friend_id = $2 OR"
                                  " invite_token = $2)",
            {*owner, id});
        if (rows.empty())
            return Error(400, "not a friend: " + id, 100);
        // A friend named twice, by id or by invitation, gets the request once.
        if (!named.insert(rows[0].Text(0)).second)
            continue;
        // The shared request id with the friend's id added makes the primary key, distinct because
        // each friend gets here once.
        tx.Exec("INSERT INTO app_requests (request_id, from_user, to_user, message, created) VALUES ($1, $2, $3, $4, $5)",
            {request + "_" + rows[0].Text(0), *owner, rows[0].Text(0), Text(body, "message"), Now()});
        sent.push_back(rows[0].Text(0));
    }
    Answer answer;
    // "to" lists user ids, also for friends who were named by invitation token.
    answer.body = {{"request", request}, {"to", sent}};
    return answer;
}

// Leads from the key to its user and draws the image from the user id on each call, so no image is
// stored. The content type must be set along with the raw bytes, as an Answer is JSON by default.
Answer SocialApi::Picture(SqlTransaction& tx, const std::string& key)
{
    const auto rows = tx.Exec("SELECT user_id FROM accounts WHERE picture_key = $1", {key});
    if (rows.empty())
        return Error(404, "no such picture", 803);
    Answer answer;
    answer.raw = AvatarPng(rows[0].Text(0), 64);
    answer.contentType = "image/png";
    return answer;
}

} // namespace socialnet
