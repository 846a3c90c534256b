// What the game server promises about the records it keeps: progress never falls, numbers
// stay within what the game holds, a digest answer counts once, a lost registration answer
// can be asked again. The real program over HTTPS, on each storage.
#include "Digest.h"
#include "ServerFixture.h"
#include "Storage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <tuple>

using nlohmann::json;
using servertest::Answer;
using servertest::DigestClient;
using servertest::ServerProcess;
using servertest::U;
using servertest::UserRecord;
using servertest::Write;

namespace {

// Wraps writes in the envelope of a batch request: they sit under "properties", the same key under
// which the answer lists its results. No "id" is set here; the batch test in ServerTest.cpp adds
// one to check that a chunk sent twice runs once.
json Chunk(json writes)
{
    return {{"class", json::array({"request", "collection"})}, {"properties", std::move(writes)}};
}

// Collects the status of each write in the order the answer lists them, so a test can compare it
// position by position with the writes it sent.
std::vector<int> Statuses(const Answer& batch)
{
    std::vector<int> statuses;
    // The answer is const, and operator[] on a const json needs the key to exist, so both callers
    // assert the batch's own status of 200 before they come here.
    for (const json& result : batch.body["properties"])
        statuses.push_back(result["properties"]["status"]);
    return statuses;
}

// The header a client holding the secret sends for this nonce and count.
std::string Authorization(const std::string& user, const std::string& secret, const std::string& nonce, int nc,
    const std::string& method, const std::string& target)
{
    // Digest sends the count as exactly eight hex digits, and the same text goes into the hash and
    // the header: 200 becomes "000000c8". Sixteen bytes leave room for the digits and the closing
    // null.
    char count[16];
    std::snprintf(count, sizeof count, "%08x", nc);
    // A new client nonce on each call makes two headers for the same count differ. A test that
    // wants a true replay must therefore keep the string and send it again, not build it twice.
    const std::string cnonce = gameserver::RandomHex(8);
    const std::string ha1 = gameserver::Md5Hex(user + ":zestrel:" + secret);
    // The Digest response for qop=auth: MD5 over HA1, nonce, count, client nonce, "auth" and the
    // MD5 of method and target. The target must be the exact one requested, query included, or the
    // hashes differ.
    const std::string response = gameserver::Md5Hex(
        ha1 + ":" + nonce + ":" + count + ":" + cnonce + ":auth:" + gameserver::Md5Hex(method + ":" + target));
    return "Digest username=\"" + user + "\", realm=\"zestrel\", nonce=\"" + nonce + "\", uri=\"" + target +
        "\", qop=auth, nc=" + count + ", cnonce=\"" + cnonce + "\", response=\"" + response + "\", opaque=\"\"";
}

class ServerRecordsTest : public servertest::ServerTest {
protected:
    // A plain request with exactly this Authorization header, to the test's server or another.
    Answer SendWith(const std::string& authorization, const std::string& target, const ServerProcess* to = nullptr)
    {
        // Null stands for the fixture's own server; the test with two processes passes the second
        // one here.
        const ServerProcess& receiver = to ? *to : *server;
        // A bare client instead of DigestClient: it sends the header once as given and does not
        // answer a challenge by itself, so a 401 reaches the test unchanged.
        httplib::SSLClient client("127.0.0.1", receiver.Port());
        // Verification stays on, with the receiving process's own certificate as the trusted one,
        // so each process needs its own path.
        client.set_ca_cert_path(receiver.CertificatePath().c_str());
        client.enable_server_certificate_verification(true);
        const auto result = client.Get(target.c_str(), {{"Authorization", authorization}});
        if (!result)
            return {};
        // Parsing with exceptions off turns a body that is not JSON into a discarded value, so the
        // status and the challenge can still be checked.
        return {result->status, json::parse(result->body, nullptr, false), result->get_header_value("WWW-Authenticate")};
    }
    // Reads the key the server signs its nonces with straight from the server's storage. With it a
    // test can build a DigestAuth of its own and issue nonces of any age that the server takes for
    // its own.
    std::string NonceKey()
    {
        std::string key;
        gameserver::Storage::Open(server->Storage(), 1)->Run([&key](gameserver::SqlTransaction& tx) {
            key = tx.Exec("SELECT value FROM server_keys WHERE name = 'nonce'").at(0).Text(0);
        });
        return key;
    }
};

// For answers that must carry a challenge: there is no fallback for one that does not parse or has
// no nonce. SaysStale, by contrast, counts such a challenge as not stale.
std::string NonceOf(const std::string& challenge)
{
    return gameserver::DigestAuth::Parse(challenge).value().at("nonce");
}

// True when the challenge carries stale=true, which in Digest tells the client that its secret was
// right and only the nonce must be replaced.
bool SaysStale(const std::string& challenge)
{
    const auto parameters = gameserver::DigestAuth::Parse(challenge);
    return parameters && parameters->count("stale") && parameters->at("stale") == "true";
}

// Each case builds two new guests, brings them to the given level and chapter count, merges the
// source into the target and expects the higher of each number. In the first, 0 and 1 meet 20 and
// 3 and give 20 and 3.
TEST_P(ServerRecordsTest, MergeNeverLowersProgressAndKeepsTheHigherChapterCount)
{
    // The level is not named here, yet the first case expects the source's 20: the level is merged
    // whether or not the fields ask for it.
    const json asTheGameSends =
        json::array({{{"name", "music"}}, {{"name", "sound"}}, {{"name", "unlockedLocations"}, {"strategy", "max"}}});
    // Without "max" a field could be read as "take the source's value", which would lower 10 and 4
    // to 0 and 1 in the third case. Progress has to keep the higher number even then.
    const json withoutStrategy = json::array({{{"name", "level"}}, {{"name", "unlockedLocations"}}});
    const struct {
        const char* what;
        int targetLevel, targetChapters, sourceLevel, sourceChapters;
        json fields;
        int level, chapters;
    } cases[] = {
        {"the receiving account has fewer chapters", 0, 1, 20, 3, asTheGameSends, 20, 3},
        {"the receiving account has more chapters", 0, 4, 0, 2, asTheGameSends, 0, 4},
        {"fields named without a strategy", 10, 4, 0, 1, withoutStrategy, 10, 4},
        {"fields named without a strategy, source ahead", 2, 1, 30, 3, withoutStrategy, 30, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DigestClient target = DigestClient::Guest(*server, NewGuestId());
        DigestClient source = DigestClient::Guest(*server, NewGuestId());
        // The tuples hold pointers because an initializer list copies its elements; the requests
        // must go through the two clients themselves, whose last nonce is used below.
        for (auto [client, level, chapters] : {std::tuple{&target, c.targetLevel, c.targetChapters},
                 std::tuple{&source, c.sourceLevel, c.sourceChapters}}) {
            // Level 0 means no win at all, so the account keeps the level it was registered with.
            if (level > 0) {
                ASSERT_EQ(client->Send("PUT", U(*client, "levels/" + std::to_string(level) + "/win/?format=json"),
                              {{"score", 100}, {"earned", 1}}).status,
                    200);
            }
            ASSERT_EQ(client->Send("PUT", U(*client, "chapters/" + std::to_string(chapters) + "?format=json"),
                          {{"type", "INAPP"}}).status,
                200);
        }
        target.Send("GET", U(target, "?format=json")); // a fresh nonce for the proof
        // The proof shows knowledge of the source's secret without sending it: HA1 of the source,
        // hashed with the target's last nonce and the target's id. No other request by the target
        // may come between, since the nonce could change and the proof would no longer fit.
        const std::string ha1 = gameserver::Md5Hex(source.User() + ":zestrel:" + source.Secret());
        const std::string proof = gameserver::Md5Hex(ha1 + ":" + target.LastNonce() + ":" + target.User());
        ASSERT_EQ(target.Send("POST", U(target, "merge-user?format=json"),
                      {{"sourceUserId", source.User()}, {"fields", c.fields}, {"sourceProof", proof}}).status,
            200);
        const json merged = UserRecord(target);
        EXPECT_EQ(merged["level"], c.level);
        EXPECT_EQ(merged["unlockedLocations"], c.chapters);
    }
}

// Walks one nonce through its life: counts in and out of order, replays, a count too far behind,
// then a nonce past its lifetime and the clearing of spent rows. The steps build on each other, as
// the highest count answered rises along the way.
TEST_P(ServerRecordsTest, ADigestAnswerCountsOnceAndAnOutdatedNonceGetsAFreshChallengeMarkedStale)
{
    DigestClient player = DigestClient::Guest(*server, NewGuestId());
    const std::string target = U(player, "?format=json");
    // A client without credentials asks only to receive a challenge. Its 401 must not say stale,
    // since no nonce was presented.
    const Answer first = DigestClient(*server).Send("GET", target);
    ASSERT_EQ(first.status, 401);
    EXPECT_FALSE(SaysStale(first.authenticate));
    const std::string nonce = NonceOf(first.authenticate);
    std::vector<std::string> sent;
    // The 5 raises the highest count to 5 before 4 arrives. The 4 is lower but not yet used, so
    // the server has to remember single counts and not just the highest.
    for (int nc : {1, 2, 3, 5, 4}) {
        sent.push_back(Authorization(player.User(), player.Secret(), nonce, nc, "GET", target));
        EXPECT_EQ(SendWith(sent.back(), target).status, 200) << "nc " << nc; // a little out of order is fine
    }
    // Captured headers sent again: the count was answered already.
    for (const std::string& again : {sent[1], sent[4]}) {
        // The replayed headers are those of count 2, which came in order, and count 4, which came
        // late. Both hashes are still right, so the refusal can come only from the count, and the
        // client is told to go on with a new nonce.
        const Answer replay = SendWith(again, target);
        EXPECT_EQ(replay.status, 401);
        EXPECT_TRUE(SaysStale(replay.authenticate)) << replay.authenticate;
        EXPECT_NE(NonceOf(replay.authenticate), nonce);
    }
    // Far behind the highest count answered.
    EXPECT_EQ(SendWith(Authorization(player.User(), player.Secret(), nonce, 200, "GET", target), target).status, 200);
    // Count 100 was not used before, but it lies 100 behind the 200 just answered. The server
    // remembers counts only for a limited stretch below the highest and refuses what lies further
    // back, as it can't tell whether it was used.
    EXPECT_EQ(SendWith(Authorization(player.User(), player.Secret(), nonce, 100, "GET", target), target).status, 401);

    // A nonce of this server, but issued longer ago than its lifetime: right answers are
    // told to take the new challenge, wrong ones are not told anything more.
    const gameserver::DigestAuth forger("zestrel", NonceKey());
    // Seconds since the epoch, the unit in which Challenge takes the time of issue.
    const long long now = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::system_clock::now().time_since_epoch()).count();
    // Sixty seconds beyond the lifetime, so a small difference in timing can't make the nonce
    // count as live.
    const std::string old = NonceOf(forger.Challenge(now - gameserver::DigestAuth::NONCE_LIFETIME_SECONDS - 60));
    const Answer stale = SendWith(Authorization(player.User(), player.Secret(), old, 1, "GET", target), target);
    EXPECT_EQ(stale.status, 401);
    EXPECT_TRUE(SaysStale(stale.authenticate)) << stale.authenticate;
    EXPECT_NE(NonceOf(stale.authenticate), old);
    // Same outdated nonce, wrong secret: if this answer said stale too, a client with a wrong
    // secret would retry with a new nonce instead of learning that the secret is refused.
    const Answer wrong = SendWith(Authorization(player.User(), "not-the-secret", old, 1, "GET", target), target);
    EXPECT_EQ(wrong.status, 401);
    EXPECT_FALSE(SaysStale(wrong.authenticate));

    // A fresh nonce's first count clears the player's spent ones and keeps the live ones.
    const auto storage = gameserver::Storage::Open(server->Storage(), 1);
    // Plants a row that expired long ago (expires = 1) next to the live row the requests above
    // left behind.
    storage->Run([&](gameserver::SqlTransaction& tx) {
        tx.Exec("INSERT INTO nonce_counts (user_id, nonce, highest, seen, expires) VALUES ($1, 'spent', 1, 1, 1)",
            {player.User()});
    });
    // Issued by the test with the server's key, so the server sees a valid nonce it has no row
    // for, and count 1 is the first for it.
    const std::string fresh = NonceOf(forger.Challenge(now));
    EXPECT_EQ(SendWith(Authorization(player.User(), player.Secret(), fresh, 1, "GET", target), target).status, 200);
    std::vector<std::string> kept;
    storage->Run([&](gameserver::SqlTransaction& tx) {
        for (const auto& row : tx.Exec("SELECT nonce FROM nonce_counts WHERE user_id = $1 ORDER BY nonce", {player.User()}))
            kept.push_back(row.Text(0));
    });
    // What must remain: the nonce used since the start and the fresh one. The spent row is gone,
    // and the outdated nonce has no row either. Sorting matches the query's ORDER BY.
    std::vector<std::string> live{nonce, fresh};
    std::sort(live.begin(), live.end());
    EXPECT_EQ(kept, live);
}

TEST_P(ServerRecordsTest, ACountAnsweredByOneProcessIsSpentForTheOtherAndAChangedSecretIsNotTakenFromMemory)
{
    // A second process on the same storage. Its own name keeps it apart from the fixture's server,
    // while the shared storage is what makes counts and secrets common to both.
    ServerProcess other("ServerRecordsTestOther", GetParam(), {"--storage", server->Storage()});
    other.Start();
    DigestClient player = DigestClient::Guest(*server, NewGuestId());
    const std::string target = U(player, "?format=json");
    // Issued by the first process, yet the other has to accept it below; that works because the
    // nonce key lies in the shared storage.
    const std::string nonce = NonceOf(DigestClient(*server).Send("GET", target).authenticate);
    // Each process has answered this player once, so each remembers the player's key.
    const std::string first = Authorization(player.User(), player.Secret(), nonce, 1, "GET", target);
    // Count 1 goes to the first process and count 2 to the other, so each count is spent in a
    // different place.
    const std::string second = Authorization(player.User(), player.Secret(), nonce, 2, "GET", target);
    ASSERT_EQ(SendWith(first, target).status, 200);
    ASSERT_EQ(SendWith(second, target, &other).status, 200);
    // Now crosswise: count 1 goes to the other process and count 2 to the first. A process that
    // looked only at its own memory would accept both. The casts give the two pairs one type,
    // which the list needs.
    for (const auto& [header, to] : {std::pair{first, &other}, std::pair{second, static_cast<ServerProcess*>(nullptr)}}) {
        const Answer replay = SendWith(header, target, to);
        EXPECT_EQ(replay.status, 401);
        EXPECT_TRUE(SaysStale(replay.authenticate));
    }

    // The stored secret changes behind both processes' backs: the old one no longer counts.
    const std::string renewed = "renewed-secret";
    // Writes the new HA1 directly, past the server, so neither process gets a request that would
    // tell it to forget the key it remembers.
    gameserver::Storage::Open(server->Storage(), 1)->Run([&](gameserver::SqlTransaction& tx) {
        tx.Exec("UPDATE users SET ha1 = $2 WHERE user_id = $1",
            {player.User(), gameserver::Md5Hex(player.User() + ":zestrel:" + renewed)});
    });
    // Each request has a count of its own: 4 and 6 at the first process, then 3 and 5 at the
    // other. A refusal therefore comes from the secret and not from a spent count, which the
    // missing stale mark confirms. The 3 and 5 arrive after 6, within the tolerated disorder.
    for (const ServerProcess* to : {static_cast<const ServerProcess*>(nullptr), static_cast<const ServerProcess*>(&other)}) {
        const Answer old = SendWith(Authorization(player.User(), player.Secret(), nonce, to ? 3 : 4, "GET", target), target, to);
        EXPECT_EQ(old.status, 401);
        EXPECT_FALSE(SaysStale(old.authenticate));
        EXPECT_EQ(SendWith(Authorization(player.User(), renewed, nonce, to ? 5 : 6, "GET", target), target, to).status, 200);
    }
}

// Sends all entries in one batch, so that each refusal also has to leave its neighbours alone,
// then reads the record back to see that just the two valid writes took effect.
TEST_P(ServerRecordsTest, NumbersOutsideWhatTheGameHoldsAreRefusedEntryByEntry)
{
    DigestClient player = DigestClient::Guest(*server, NewGuestId());
    const std::string me = U(player, "?format=json");
    // The limits show in pairs: 13 lives pass and 14 do not, level 120 passes and 121 does not.
    // 2^63 is one more than a signed 64-bit number holds and is parsed from text to stay an exact
    // integer. JSON has no infinity, so that case comes as a string.
    const struct {
        const char* what;
        std::string uri;
        json data;
        int status;
    } entries[] = {
        {"lives with a fraction", me, {{"lives", 3.5}}, 400},
        {"lives 1e19", me, {{"lives", 1e19}}, 400},
        {"lives 2^63", me, json::parse(R"({"lives": 9223372036854775808})"), 400},
        {"lives beyond the maximum and a purchase", me, {{"lives", 14}}, 400},
        {"lives as a text with a fraction", me, {{"lives", "2.5"}}, 400},
        {"level 2^63", me, json::parse(R"({"level": 9223372036854775808})"), 400},
        {"level beyond the world", me, {{"level", 121}}, 400},
        {"music neither on nor off", me, {{"music", 2}}, 400},
        {"gold beyond a balance", me, {{"ingameMoney", 1e300}}, 400},
        {"refill time not finite", me, {{"timeact", "inf"}}, 400},
        {"a level past the last", U(player, "levels/121/win/?format=json"), {{"score", 10}, {"earned", 1}}, 400},
        {"a bonus level past the map's last", U(player, "levels/11/start/?format=json&mapId=1"), json::object(), 400},
        {"stars with a fraction", U(player, "levels/3/win/?format=json"), {{"score", 10}, {"earned", 2.5}}, 400},
        {"a score beyond any level", U(player, "levels/3/win/?format=json"), {{"score", 1e12}, {"earned", 1}}, 400},
        {"a chapter past the last", U(player, "chapters/9?format=json"), {{"type", "INAPP"}}, 400},
        {"lives the game holds", me, {{"lives", 13}}, 200},
        {"a level the game holds", U(player, "levels/120/win/?format=json"), {{"score", 2147483647}, {"earned", 3}}, 200},
    };
    json writes = json::array();
    std::vector<int> expected;
    for (const auto& e : entries) {
        writes.push_back(Write(e.uri, "PUT", e.data));
        expected.push_back(e.status);
    }
    // The batch as a whole answers 200 although fifteen of its seventeen entries are refused; the
    // refusals appear only in the single results.
    const Answer batch = player.Send("POST", U(player, "batch?format=json"), Chunk(writes));
    ASSERT_EQ(batch.status, 200) << batch.body.dump();
    const std::vector<int> statuses = Statuses(batch);
    // The lengths must agree before the loop below indexes both lists.
    ASSERT_EQ(statuses.size(), expected.size());
    for (std::size_t i = 0; i < statuses.size(); ++i)
        EXPECT_EQ(statuses[i], expected[i]) << entries[i].what;
    const json user = UserRecord(player);
    // The 13 and the 120 come from the last two entries; music keeps its 1 because the 2 was
    // refused.
    EXPECT_EQ(user["lives"], 13);
    EXPECT_EQ(user["level"], 120);
    EXPECT_EQ(user["music"], 1);
    // The same refusals for a write on its own, changing nothing.
    EXPECT_EQ(player.Send("PUT", me, {{"lives", 3.5}}).status, 400);
    EXPECT_EQ(UserRecord(player)["lives"], 13);
    // SQLite can keep a value of another type than the column declares, so the stored type is
    // checked there. PostgreSQL enforces the column's type itself.
    if (GetParam() == "sqlite") {
        gameserver::Storage::Open(server->Storage(), 1)->Run([&player](gameserver::SqlTransaction& tx) {
            const auto row = tx.Exec("SELECT typeof(lives), typeof(level) FROM users WHERE user_id = $1", {player.User()});
            EXPECT_EQ(row.at(0).Text(0), "integer");
            EXPECT_EQ(row.at(0).Text(1), "integer");
        });
    }
}

// Gifts and requests go between friends: each lists the other.
void Befriend(DigestClient& a, DigestClient& b)
{
    // ASSERT in a helper leaves only the helper, not the test that called it. Both lists must be
    // stored before gifts or requests are sent, as a one-sided friendship is refused.
    ASSERT_EQ(a.Send("PUT", U(a, "friends?format=json"), json::array({{{"id", b.User()}, {"name", "B"}}})).status, 200);
    ASSERT_EQ(b.Send("PUT", U(b, "friends?format=json"), json::array({{{"id", a.User()}, {"name", "A"}}})).status, 200);
}

TEST_P(ServerRecordsTest, GiftsCarryTheServersOwnValues)
{
    DigestClient player = NewSocialPlayer();
    DigestClient other = NewSocialPlayer();
    Befriend(player, other);
    // The sender claims a value of 1000000000 coins and 99 lives. The server has to ignore both
    // and store its own: 200 coins and 1 life.
    ASSERT_EQ(player.Send("PUT", U(player, "gifts?format=json"),
                  json::array({{{"toUserId", other.User()}, {"type", "COINS"}, {"value", "1000000000"}},
                      {{"toUserId", other.User()}, {"type", "LIFE"}, {"value", "99"}}})).status,
        200);
    std::map<std::string, std::string> values;
    const json inbox = other.Send("GET", U(other, "inbox?format=json")).body["properties"];
    // The inbox's first collection holds the gifts. Their types come back in lower case, so
    // "COINS" is found under "coins".
    for (const json& entry : inbox[0]["properties"])
        values[entry["properties"]["type"]] = entry["properties"]["value"];
    EXPECT_EQ(values, (std::map<std::string, std::string>{{"coins", "200"}, {"life", "1"}}));
}

TEST_P(ServerRecordsTest, ARegistrationRepeatedWithItsNonceGetsTheSameSecret)
{
    const std::string id = NewGuestId();
    DigestClient anonymous(*server);
    // Starts from the id alone and adds the given fields, so an empty object makes a registration
    // without a nonce.
    const auto registration = [&anonymous, &id](const json& extra) {
        json body = {{"userId", id}};
        body.update(extra);
        return anonymous.Send("POST", "/v0.3/user/register?format=json", body);
    };
    const Answer first = registration({{"registrationNonce", "a1b2c3d4e5f60718293a4b5c6d7e8f90"}});
    ASSERT_EQ(first.status, 200) << first.body.dump();
    // Its answer was lost; the device asks again with the nonce it kept.
    const Answer again = registration({{"registrationNonce", "a1b2c3d4e5f60718293a4b5c6d7e8f90"}});
    ASSERT_EQ(again.status, 200) << again.body.dump();
    const std::string secret = again.body["properties"]["secret"];
    // Equal secrets alone could both be useless, so the repeated answer's secret is also used to
    // sign in.
    EXPECT_EQ(secret, first.body["properties"]["secret"]);
    DigestClient player(*server, id, secret);
    EXPECT_EQ(player.Send("GET", "/v0.3/user/" + id + "/?format=json").status, 200);
    // Anyone else asking for the id learns nothing.
    EXPECT_EQ(registration({{"registrationNonce", "ffffffffffffffffffffffffffffffff"}}).status, 409);
    // No nonce is treated like a foreign one, a conflict about a taken id. A malformed one is
    // refused as bad input, with 400.
    EXPECT_EQ(registration(json::object()).status, 409);
    EXPECT_EQ(registration({{"registrationNonce", "not a nonce!"}}).status, 400);
}

// Without a social network a player's friends list is his word only: a friend counts once he
// lists the player back, and a guest has none.
TEST_P(ServerRecordsTest, AFriendCountsOnlyOnceHeListsThePlayerBack)
{
    // Two social players and a guest, because the guest must stay without friends even when both
    // sides list each other.
    DigestClient ann = NewSocialPlayer();
    DigestClient bob = NewSocialPlayer();
    DigestClient guest = DigestClient::Guest(*server, NewGuestId());
    // Gives Ann a score and a level, so that there is something for the others to see or not to
    // see.
    ASSERT_EQ(ann.Send("PUT", U(ann, "levels/1/win/?format=json"), {{"score", 900}, {"earned", 2}}).status, 200);
    // Sends the whole friends list in one write and returns the status.
    const auto list = [](DigestClient& who, const std::vector<const DigestClient*>& friends) {
        json body = json::array();
        for (const DigestClient* pal : friends)
            body.push_back({{"id", pal->User()}, {"name", "X"}});
        return who.Send("PUT", U(who, "friends?format=json"), body).status;
    };
    // What one learns of Ann (her row, her score, her level) and whether his gift reaches her.
    const auto reach = [&ann](DigestClient& who) {
        const json friends = who.Send("GET", U(who, "friends?format=json")).body["properties"];
        const json scores = who.Send("GET", U(who, "highscores?format=json&startLevel=1&endLevel=3")).body["properties"];
        const json levels = who.Send("GET", U(who, "sublocation/0?format=json")).body["properties"]["friendLevels"];
        const int gift =
            who.Send("PUT", U(who, "gifts?format=json"), json::array({{{"toUserId", ann.User()}, {"type", "LIFE"}}})).status;
        // Gathers four findings: the number of friends, whether Ann's id occurs in the high
        // scores, whether it occurs in the friend levels, and the gift's status. Calling this
        // sends a gift each time, so it is more than a read.
        return std::tuple{static_cast<int>(friends.size()), scores.dump().find(ann.User()) != std::string::npos,
            levels.dump().find(ann.User()) != std::string::npos, gift};
    };
    ASSERT_EQ(list(bob, {&ann}), 200);
    ASSERT_EQ(list(guest, {&ann}), 200);
    // Bob lists Ann but she does not list him: the write was accepted, yet he sees nothing of her
    // and his gift is refused with 403.
    EXPECT_EQ(reach(bob), std::tuple(0, false, false, 403));
    EXPECT_EQ(reach(guest), std::tuple(0, false, false, 403));
    // Ann lists both back: Bob is her friend now, the guest is still nobody's.
    ASSERT_EQ(list(ann, {&bob, &guest}), 200);
    EXPECT_EQ(reach(bob), std::tuple(1, true, true, 200));
    // Ann lists the guest and he lists her, so only his being a guest can keep them apart.
    EXPECT_EQ(reach(guest), std::tuple(0, false, false, 403));
}

TEST_P(ServerRecordsTest, BatchDeletesOnlyTheCallersOwnInboxEntries)
{
    DigestClient player = NewSocialPlayer();
    DigestClient other = NewSocialPlayer();
    Befriend(player, other);
    // Puts a gift and a request into the player's inbox and one request into the other's, so there
    // is an entry of each kind to delete and one that is not the player's.
    other.Send("PUT", U(other, "gifts?format=json"), json::array({{{"toUserId", player.User()}, {"type", "LIFE"}}}));
    other.Send("PUT", U(other, "requests?format=json"), json::array({{{"toUserId", player.User()}, {"type", "LIFE"}}}));
    player.Send("PUT", U(player, "requests?format=json"), json::array({{{"toUserId", other.User()}, {"type", "LIFE"}}}));
    const json inbox = player.Send("GET", U(player, "inbox?format=json")).body["properties"];
    const std::string gift = inbox[0]["properties"][0]["properties"]["id"];
    const std::string request = inbox[1]["properties"][0]["properties"]["id"];
    // The request the player sent. It lies in the other's inbox, so its sender has no right to
    // delete it.
    const std::string othersRequest =
        other.Send("GET", U(other, "inbox?format=json")).body["properties"][1]["properties"][0]["properties"]["id"];
    const Answer batch = player.Send("POST", U(player, "batch?format=json"),
        Chunk(json::array({Write(U(player, "gifts/" + gift + "?format=json"), "DELETE", json::object()),
            Write(U(player, "requests/" + request + "?format=json"), "DELETE", json::object()),
            Write(U(player, "requests/" + othersRequest + "?format=json"), "DELETE", json::object()),
            Write(U(other, "requests/" + othersRequest + "?format=json"), "DELETE", json::object()),
            Write(U(player, "?format=json"), "DELETE", json::object())})));
    ASSERT_EQ(batch.status, 200) << batch.body.dump();
    // In order: the player's own gift and request go; the other's request is unknown under the
    // player's path (404) and forbidden under the other's path (403); the player's record itself
    // can't be deleted (404).
    EXPECT_EQ(Statuses(batch), (std::vector<int>{200, 200, 404, 403, 404}));
    const json after = player.Send("GET", U(player, "inbox?format=json")).body["properties"];
    EXPECT_TRUE(after[0]["properties"].empty());
    EXPECT_TRUE(after[1]["properties"].empty());
    // The request that was tried twice, by both paths, is still there.
    EXPECT_EQ(other.Send("GET", U(other, "inbox?format=json")).body["properties"][1]["properties"].size(), 1u);
}

// Runs each test of the class once per storage. The storage name becomes the end of the test's
// name and is what GetParam() returns.
INSTANTIATE_TEST_SUITE_P(Storage, ServerRecordsTest, ::testing::Values("sqlite", "postgres"),
    [](const auto& info) { return info.param; });

} // namespace
