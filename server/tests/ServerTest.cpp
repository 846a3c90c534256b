// The game server as its clients meet it: the real program over HTTPS, on each storage.
#include "Digest.h"
#include "ServerFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <thread>

using nlohmann::json;
using servertest::Answer;
using servertest::DigestClient;
using servertest::ServerProcess;
using servertest::ServerTest;
using servertest::U;
using servertest::UserRecord;
using servertest::Write;

namespace {

// Reads each resource once as a newly registered guest or without credentials and checks the shape
// of the answer. A client reading these must find its collections and fields even when the account
// has nothing in them yet.
TEST_P(ServerTest, EveryReadAnswersInTheEnvelopeTheClientReads)
{
    DigestClient player = DigestClient::Guest(*server, NewGuestId());
    DigestClient anonymous(*server);
    // Each row names the client that asks, so that reads open to everyone (config, updates, promo)
    // are sent without credentials and the others are signed. The pointer keeps one client, with
    // its digest state, in use across rows.
    const struct {
        DigestClient* client;
        std::string target;
        std::function<void(const json&)> check;
    } reads[] = {
        {&player, U(player, "?format=json&newSession=true"),
            [](const json& p) {
                // The fields are checked for presence only; their values are the concern of the
                // tests that write them.
                for (const char* field : {"userId", "firstname", "ingameCoins", "ingameMoney", "lives", "totalLives",
                         "locale", "timestamp", "timeact", "level", "unlockedLocations", "music", "sound",
                         "audienceTag", "paidUser", "email", "receivedLikeBonus"})
                    EXPECT_TRUE(p.contains(field)) << field;
            }},
        {&player, U(player, "friends?format=json"), [](const json& p) { EXPECT_TRUE(p.is_array()); }},
        {&player, U(player, "scores?format=json"), [](const json& p) { EXPECT_TRUE(p.is_array()); }},
        {&player, U(player, "highscores?format=json&startLevel=1&endLevel=4"), [](const json& p) { EXPECT_TRUE(p.is_array()); }},
        {&player, U(player, "products/available?format=json&platform=flash&currency_info=e30%3D"),
            [](const json& p) {
                // The size is asserted first because the lines below index into the list. ASSERT
                // leaves just this lambda, so the remaining reads still run.
                ASSERT_EQ(p.size(), 15u);
                EXPECT_EQ(p[0]["properties"]["type"], "package");
                // Follows the nesting of the answer: a product's prices, a price's discounts, a
                // discount's percentage, each level wrapped in its own "properties".
                EXPECT_EQ(p[1]["properties"]["prices"]["properties"][0]["properties"]["discounts"]["properties"][0]
                              ["properties"]["percentage"],
                    10);
            }},
        {&anonymous, "/v0.3/config",
            [](const json& p) { EXPECT_EQ(p["versions"]["a"]["startParams"]["feedAssets"], "1"); }},
        {&player, U(player, "unlocks?format=json"), [](const json& p) { EXPECT_TRUE(p.is_array()); }},
        {&player, U(player, "products?format=json&platform=flash&currency_info=e30%3D"), [](const json& p) { EXPECT_TRUE(p.is_array()); }},
        {&anonymous, "/v0.3/updates", [](const json& p) { EXPECT_TRUE(p.is_array()); }},
        {&player, U(player, "settings?format=json"), [](const json& p) { EXPECT_TRUE(p.contains("og_explicit")); }},
        {&player, U(player, "inbox?format=json"),
            [](const json& p) {
                // Both collections are present for a guest with an empty inbox, gifts first and
                // requests second. Other tests rely on these positions when they take inbox[0] and
                // inbox[1].
                ASSERT_EQ(p.size(), 2u);
                EXPECT_EQ(p[0]["class"][0], "gift");
                EXPECT_EQ(p[1]["class"][0], "request");
            }},
        {&anonymous, "/v0.3/promo", [](const json& p) { EXPECT_TRUE(p.is_array()); }},
        {&player, U(player, "sublocation/1?format=json"),
            [](const json& p) {
                EXPECT_TRUE(p["scores"]["properties"].is_array());
                EXPECT_TRUE(p["friendLevels"]["properties"].is_object());
            }},
    };
    for (const auto& read : reads) {
        SCOPED_TRACE(read.target);
        const Answer answer = read.client->Send("GET", read.target);
        // Asserted before the check runs, since an error answer need not have the "properties"
        // that the check expects.
        ASSERT_EQ(answer.status, 200) << answer.body.dump();
        read.check(answer.body["properties"]);
    }
}

// Sends one write of each kind in order and then checks the result through the reads, both in the
// player's own record and at the friend who receives the gift and the request.
TEST_P(ServerTest, EveryWriteIsStoredAndReadsBack)
{
    // Social players and not guests, as a guest has no friends and could send neither gift nor
    // request.
    DigestClient player = NewSocialPlayer();
    DigestClient friendOne = NewSocialPlayer();
    // The friend lists the player first. When the player lists the friend further down, the
    // friendship is mutual and the gift and request that follow are accepted.
    ASSERT_EQ(friendOne.Send("PUT", U(friendOne, "friends?format=json"), json::array({{{"name", "Pat"}, {"id", player.User()}}}))
                  .status,
        200);
    // The order of the rows matters: the 42 gold is set before the rake is bought, the rake is
    // bought before one is used, and the friends list comes before the gift and the request.
    const struct {
        std::string method;
        std::string target;
        json data;
    } writes[] = {
        {"PUT", U(player, "?format=json"), {{"timeact", 1234}}},
        {"PUT", U(player, "?format=json"), {{"lives", 3}}},
        {"PUT", U(player, "?format=json"), {{"ingameMoney", 42}}},
        {"PUT", U(player, "?format=json"), {{"music", 0}, {"sound", 1}}},
        {"PUT", U(player, "?format=json"), {{"receivedLikeBonus", "1"}}},
        {"PUT", U(player, "levels/1/start/?format=json"), nullptr},
        {"PUT", U(player, "levels/1/win/?format=json"),
            {{"score", 5000}, {"earned", 2}, {"time", 1}, {"platform", "android"}, {"moves", 3}, {"coins", 0}, {"updateLives", 0}}},
        {"PUT", U(player, "levels/2/loss/?format=json"), {{"score", 10}, {"earned", 0}, {"exitStatus", "no_moves"}}},
        {"PUT", U(player, "levels/1/win/?format=json&mapId=1"), {{"score", 700}, {"earned", 1}}},
        {"PUT", U(player, "chapters/2?format=json"), {{"type", "INAPP"}}},
        {"POST", U(player, "products?format=json"),
            {{"productId", "rake"}, {"ownerId", player.User()}, {"platform", "flash"}, {"currency_info", ""}, {"currency", "crystals"}}},
        {"PUT", U(player, "products?format=json"), {{"productId", "rake"}}},
        {"PUT", U(player, "friends?format=json"), json::array({{{"name", "Ann"}, {"id", friendOne.User()}}})},
        {"PUT", U(player, "gifts?format=json"), json::array({{{"toUserId", friendOne.User()}, {"type", "LIFE"}, {"value", "1"}}})},
        {"PUT", U(player, "requests?format=json"), json::array({{{"toUserId", friendOne.User()}, {"type", "UNLOCK"}}})},
        {"PUT", U(player, "devices?format=json"), {{"userId", player.User()}, {"deviceId", "t"}, {"platform", "android"}, {"mac", ""}}},
    };
    for (const auto& write : writes) {
        SCOPED_TRACE(write.target);
        const Answer answer = player.Send(write.method, write.target, write.data);
        // EXPECT and not ASSERT, so one refused write does not hide the outcome of the others;
        // SCOPED_TRACE names the target.
        EXPECT_EQ(answer.status, 200) << answer.body.dump();
        EXPECT_TRUE(answer.body.is_object());
    }
    const json user = UserRecord(player);
    EXPECT_EQ(user["timeact"], 1234);
    EXPECT_EQ(user["lives"], 3);
    EXPECT_EQ(user["ingameMoney"], 12); // 42, less the rake's 30
    EXPECT_EQ(user["music"], 0);
    // Sent as the text "1" and read back as a number, so the server converts it on the way in.
    EXPECT_EQ(user["receivedLikeBonus"], 1);
    // Level 1 was won and level 2 lost, so the level is 1: a loss brings no progress. The win
    // under mapId=1 does not count towards it either.
    EXPECT_EQ(user["level"], 1);
    EXPECT_EQ(user["unlockedLocations"], 2);
    const json scores = player.Send("GET", U(player, "scores?format=json")).body["properties"];
    // One score out of three results. The loss on level 2 leaves none, and the win under mapId=1
    // is kept apart and read through sublocation/1 below. If the maps were mixed, its 700 would
    // meet the 5000 of the same level number.
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0]["properties"], json({{"stage", 1}, {"score", 5000}, {"earned", 2}}));
    EXPECT_EQ(player.Send("GET", U(player, "sublocation/1?format=json")).body["properties"]["scores"]["properties"][0]
                  ["properties"]["score"],
        700);
    const json stock = player.Send("GET", U(player, "products?format=json")).body["properties"];
    ASSERT_EQ(stock.size(), 1u);
    EXPECT_EQ(stock[0]["properties"]["properties"]["value"], 2); // 3 bought, 1 used
    EXPECT_EQ(player.Send("GET", U(player, "friends?format=json")).body["properties"][0]["properties"]["userId"],
        friendOne.User());

    // The friend's inbox holds the gift and the request; accepting the unlock request
    // helps the player's chapter, deleting the gift empties the inbox.
    const json inbox = friendOne.Send("GET", U(friendOne, "inbox?format=json")).body["properties"];
    // One gift and one request, asserted before their first elements are read.
    ASSERT_EQ(inbox[0]["properties"].size(), 1u);
    ASSERT_EQ(inbox[1]["properties"].size(), 1u);
    const std::string gift = inbox[0]["properties"][0]["properties"]["id"];
    const std::string request = inbox[1]["properties"][0]["properties"]["id"];
    // Sent as "LIFE", stored in lower case.
    EXPECT_EQ(inbox[0]["properties"][0]["properties"]["type"], "life");
    // The friend accepts, since the request lies in his inbox. Accepting an UNLOCK request adds an
    // entry to the sender's unlocks, which is read back below with the friend as its origin.
    EXPECT_EQ(friendOne.Send("PUT", U(friendOne, "requests/" + request + "/enable/?format=json")).status, 200);
    // Accepting also takes the gift out of the inbox, which is why the DELETE that follows finds
    // nothing.
    EXPECT_EQ(friendOne.Send("PUT", U(friendOne, "gifts/" + gift + "/enable/?format=json")).status, 200);
    EXPECT_EQ(friendOne.Send("DELETE", U(friendOne, "gifts/" + gift + "?format=json")).status, 404); // handled already
    const json unlocks = player.Send("GET", U(player, "unlocks?format=json")).body["properties"];
    // The accepted request makes one entry; the accepted gift, of type LIFE, adds none here.
    ASSERT_EQ(unlocks.size(), 1u);
    EXPECT_EQ(unlocks[0]["properties"]["fromUserId"], friendOne.User());
    EXPECT_TRUE(friendOne.Send("GET", U(friendOne, "inbox?format=json")).body["properties"][0]["properties"].empty());
    // Someone else's entry cannot be touched.
    EXPECT_EQ(player.Send("PUT", U(player, "requests/" + request + "/enable/?format=json")).status, 404);
}

// Runs a table of requests that must be refused, each with its own status, and compares the
// player's record before and after the whole table.
TEST_P(ServerTest, UnauthorisedOrBadRequestsGetTheirStatusAndChangeNothing)
{
    DigestClient player = DigestClient::Guest(*server, NewGuestId());
    DigestClient other = DigestClient::Guest(*server, NewGuestId());
    // The right id with a wrong secret, so the refusal depends on the hash and not on an unknown
    // user.
    DigestClient wrongSecret(*server, player.User(), "0123456789abcdef0123456789abcdef");
    DigestClient anonymous(*server);
    // Another player's credentials addressed at this player's resources.
    DigestClient impostor(*server, other.User(), other.Secret());
    // Taken before the first case. A refused write that still left a trace shows up in the
    // comparison at the end.
    const json before = UserRecord(player);
    const auto me = [&player](const std::string& rest) { return U(player, rest); };
    // Most bad writes also carry a value that would be visible if applied. "Negative gold" pairs
    // the bad -5 with a valid lives of 0: the body is refused as a whole, so the lives must not
    // change either. Valid credentials on another player's path give 401, not 403.
    const struct {
        const char* what;
        DigestClient* client;
        std::string method;
        std::string target;
        json data;
        int status;
    } cases[] = {
        {"no credentials", &anonymous, "PUT", me("?format=json"), {{"lives", 0}}, 401},
        {"wrong secret", &wrongSecret, "PUT", me("?format=json"), {{"lives", 0}}, 401},
        {"another player", &impostor, "PUT", me("?format=json"), {{"lives", 0}}, 401},
        {"another player reads", &impostor, "GET", me("?format=json"), nullptr, 401},
        {"lives not a number", &player, "PUT", me("?format=json"), {{"lives", "many"}}, 400},
        {"negative gold", &player, "PUT", me("?format=json"), {{"ingameMoney", -5}, {"lives", 0}}, 400},
        {"stars beyond three", &player, "PUT", me("levels/3/win/?format=json"), {{"score", 9}, {"earned", 7}}, 400},
        {"win without result", &player, "PUT", me("levels/3/win/?format=json"), nullptr, 400},
        {"unknown unlock type", &player, "PUT", me("chapters/9?format=json"), {{"type", "FREE"}}, 400},
        {"gold package without receipt", &player, "POST", me("products?format=json"),
            {{"productId", "gold_pack_650"}, {"platform", "android"}, {"ownerId", ""}, {"currency", "usd"}}, 403},
        {"unknown product", &player, "POST", me("products?format=json"), {{"productId", "x"}, {"currency", "coins"}}, 404},
        {"body not an object", &player, "PUT", me("?format=json"), json("lives=0"), 400},
        {"reversed level range", &player, "GET", me("highscores?format=json&startLevel=9&endLevel=2"), nullptr, 400},
        {"path climbing out", &player, "GET", me("..%2F..%2Fconfig?format=json"), nullptr, 400},
        {"guest id taken", &anonymous, "POST", "/v0.3/user/register?format=json", {{"userId", player.User()}}, 409},
        {"guest id not a guest's", &anonymous, "POST", "/v0.3/user/register?format=json", {{"userId", "12345"}}, 400},
        {"profile without the social token", &anonymous, "POST", "/v0.3/user/777?format=json", {{"firstname", "A"}}, 401},
        {"unknown path", &player, "GET", me("nothing?format=json"), nullptr, 404},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Answer answer = c.client->Send(c.method, c.target, c.data);
        EXPECT_EQ(answer.status, c.status) << answer.body.dump();
        // A 401 must bring a Digest challenge, or a client would have no nonce to sign its next
        // try with.
        if (c.status == 401) {
            EXPECT_NE(answer.authenticate.find("Digest realm="), std::string::npos);
        }
    }
    EXPECT_EQ(UserRecord(player), before);
    // The record does not list single scores, so they are read separately: the two refused wins on
    // level 3 must not have left one.
    EXPECT_TRUE(player.Send("GET", me("scores?format=json")).body["properties"].empty());
}

// Writes high progress, then older and lower progress, and checks that level, chapters and scores
// keep the higher values while gold simply takes the value written last.
TEST_P(ServerTest, ProgressNeverFallsWhileBalancesFollowTheLastWriter)
{
    DigestClient player = DigestClient::Guest(*server, NewGuestId());
    // The marks to keep: level 5 with 9000 points and 3 stars, and chapter 3 in the next write.
    player.Send("PUT", U(player, "levels/5/win/?format=json"), {{"score", 9000}, {"earned", 3}});
    player.Send("PUT", U(player, "chapters/3?format=json"), {{"type", "FRIENDS"}});
    // A device that never loaded this player replays older progress.
    player.Send("PUT", U(player, "levels/5/win/?format=json"), {{"score", 100}, {"earned", 1}});
    // A first win on a lower level is a new result: it adds a score for level 2 but leaves the
    // level at 5.
    player.Send("PUT", U(player, "levels/2/win/?format=json"), {{"score", 100}, {"earned", 1}});
    player.Send("PUT", U(player, "chapters/1?format=json"), {{"type", "INAPP"}});
    // One body with both kinds of field. The level 0 and the chapter count 1 are ignored without
    // an error to the whole write, and the gold of 1 is stored.
    player.Send("PUT", U(player, "?format=json"), {{"level", 0}, {"unlockedLocations", 1}, {"ingameMoney", 1}});
    const json user = UserRecord(player);
    EXPECT_EQ(user["level"], 5);
    EXPECT_EQ(user["unlockedLocations"], 3);
    EXPECT_EQ(user["ingameMoney"], 1);
    const json scores = player.Send("GET", U(player, "scores?format=json")).body["properties"];
    // Levels 2 and 5, in the order of their stage, so index 1 is level 5. The replayed win
    // replaced neither its score nor its stars: 9000 and 3 stand against 100 and 1.
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_EQ(scores[1]["properties"], json({{"stage", 5}, {"score", 9000}, {"earned", 3}}));
}

// Sends a chunk that mixes allowed, forbidden and invalid writes, then sends the same chunk again
// after a change to see that it is not run a second time.
TEST_P(ServerTest, BatchRunsOnlyTheCallersOwnWritesEachOnItsOwnAndEachChunkOnce)
{
    DigestClient player = DigestClient::Guest(*server, NewGuestId());
    DigestClient victim = DigestClient::Guest(*server, NewGuestId());
    // The "id" is what lets the server recognise the chunk when it comes again. The invalid win,
    // with 9 stars, stands directly before a valid one for the same level, to show that a refusal
    // does not stop what follows.
    const json chunk = {{"class", json::array({"request", "collection"})}, {"id", "chunk-1"},
        {"properties", json::array({
            Write(U(player, "levels/1/start/?format=json"), "PUT", json::object()),
            Write(U(victim, "?format=json"), "PUT", {{"lives", 0}}),
            Write(U(player, "levels/1/win/?format=json"), "PUT", {{"score", 10}, {"earned", 9}}),
            Write(U(player, "levels/1/win/?format=json"), "PUT", {{"score", 10}, {"earned", 1}}),
            Write(U(player, "batch?format=json"), "POST", json::object()),
            Write(U(player, "products?format=json"), "POST", {{"productId", "gold_pack_10"}, {"currency", "usd"}}),
            Write(U(player, "?format=json"), "PUT", {{"lives", 2}}),
        })}};
    const Answer answer = player.Send("POST", U(player, "batch?format=json"), chunk);
    ASSERT_EQ(answer.status, 200) << answer.body.dump();
    std::vector<int> statuses;
    for (const json& result : answer.body["properties"])
        statuses.push_back(result["properties"]["status"]);
    // In order: start 200; the victim's record 403; nine stars 400; the valid win 200; a batch
    // within the batch 403; gold for real money 403; the player's own lives 200.
    EXPECT_EQ(statuses, (std::vector<int>{200, 403, 400, 200, 403, 403, 200}));
    // The victim keeps the 5 lives of a new account, against the 0 the chunk tried to write.
    EXPECT_EQ(UserRecord(victim)["lives"], 5);
    EXPECT_EQ(UserRecord(player)["lives"], 2);
    EXPECT_EQ(UserRecord(player)["level"], 1);

    // The same chunk again (its answer was lost) changes nothing.
    player.Send("PUT", U(player, "?format=json"), {{"lives", 4}});
    // The repeat is answered with 200 like the first, so a client that lost the answer can go on.
    EXPECT_EQ(player.Send("POST", U(player, "batch?format=json"), chunk).status, 200);
    EXPECT_EQ(UserRecord(player)["lives"], 4);
}

// Tries the merge with no proof, with a wrong one and with the right one. The target's own sign-in
// is valid in all three, so the proof for the source alone decides.
TEST_P(ServerTest, MergeNeedsProofOfBothAccounts)
{
    DigestClient target = DigestClient::Guest(*server, NewGuestId());
    DigestClient source = DigestClient::Guest(*server, NewGuestId());
    // Gives the source values that differ from those of a new account, so that the merge has
    // something to carry over.
    source.Send("PUT", U(source, "levels/7/win/?format=json"), {{"score", 70}, {"earned", 2}});
    source.Send("PUT", U(source, "?format=json"), {{"music", 0}});
    source.Send("PUT", U(source, "chapters/2?format=json"), {{"type", "INAPP"}});
    // Music and sound have no strategy and take the source's value; the chapter count takes the
    // higher of the two.
    const json fields = json::array({{{"name", "music"}}, {{"name", "sound"}}, {{"name", "unlockedLocations"}, {"strategy", "max"}}});
    const json before = UserRecord(target);
    EXPECT_EQ(target.Send("POST", U(target, "merge-user?format=json"), {{"sourceUserId", source.User()}, {"fields", fields}}).status, 403);
    EXPECT_EQ(target.Send("POST", U(target, "merge-user?format=json"),
                  {{"sourceUserId", source.User()}, {"fields", fields}, {"sourceProof", "00"}}).status,
        403);
    // Both refused tries must leave the target as it was, which also shows that the merge does not
    // begin before the proof is checked.
    EXPECT_EQ(UserRecord(target), before);

    // The proof: the source's HA1 over the nonce of this very request and the target's id.
    target.Send("GET", U(target, "?format=json")); // a fresh nonce
    const std::string ha1 = gameserver::Md5Hex(source.User() + ":zestrel:" + source.Secret());
    // Built from LastNonce() right after the GET, and the merge has to be the next request the
    // target sends. The target's id is part of the hash, so a proof made for one target does not
    // fit another.
    const std::string proof = gameserver::Md5Hex(ha1 + ":" + target.LastNonce() + ":" + target.User());
    EXPECT_EQ(target.Send("POST", U(target, "merge-user?format=json"),
                  {{"sourceUserId", source.User()}, {"fields", fields}, {"sourceProof", proof}}).status,
        200);
    const json merged = UserRecord(target);
    // The source had switched music off, and its 0 replaces the target's setting.
    EXPECT_EQ(merged["music"], 0);
    EXPECT_EQ(merged["unlockedLocations"], 2);
    // The level was not among the fields, yet it arrives with the merge, and so does the score of
    // level 7 that is read next.
    EXPECT_EQ(merged["level"], 7);
    EXPECT_EQ(target.Send("GET", U(target, "scores?format=json")).body["properties"][0]["properties"]["stage"], 7);
}

// Runs the fixture's server with one allowed page origin. The override may be private, as the
// fixture calls it through its own virtual method.
class CorsServerTest : public ServerTest {
    std::vector<std::string> Extra() override { return {"--cors-origin", "https://page.example"}; }
};

// Goes through three kinds of request, a plain GET, a preflight and the probe of the root, once
// with the configured origin and once with a foreign one.
TEST_P(CorsServerTest, CrossOriginCallsOnlyForTheConfiguredPageOrigins)
{
    DigestClient anonymous(*server);
    // Sets the Origin header and reads the CORS headers itself, which the shared test client's
    // Answer does not show.
    httplib::SSLClient client("127.0.0.1", server->Port());
    client.set_ca_cert_path(server->CertificatePath().c_str());
    client.enable_server_certificate_verification(true);
    for (const auto& [origin, allowed] : {std::pair<std::string, bool>{"https://page.example", true}, {"https://evil.example", false}}) {
        SCOPED_TRACE(origin);
        const auto get = client.Get("/v0.3/config", {{"Origin", origin}});
        ASSERT_TRUE(get);
        // get_header_value gives an empty string for a missing header, so the foreign origin is
        // expected to get no such header at all.
        EXPECT_EQ(get->get_header_value("Access-Control-Allow-Origin"), allowed ? origin : "");
        // A browser sends its preflight without credentials, so this has to be answered by origin
        // alone and not with a 401.
        const auto preflight = client.Options("/v0.3/user/-1/?format=json", {{"Origin", origin}});
        ASSERT_TRUE(preflight);
        EXPECT_EQ(preflight->status, allowed ? 204 : 403);
        // The page's reachability probe: a plain request of the root that it may read; a
        // page of another origin is refused, as everything it asks.
        const auto probe = client.Head("/", {{"Origin", origin}});
        ASSERT_TRUE(probe);
        EXPECT_EQ(probe->status, allowed ? 200 : 403);
        EXPECT_EQ(probe->get_header_value("Access-Control-Allow-Origin"), allowed ? origin : "");
    }
}

// A second thread wins level after level while the main thread kills the server in the middle of
// it. After a restart, everything the writer saw confirmed must still be there.
TEST_P(ServerTest, KilledDuringRequestsLosesNoAcknowledgedWrite)
{
    DigestClient player = DigestClient::Guest(*server, NewGuestId());
    // Shared by the two threads, hence atomic: the writer reports the last confirmed level, and
    // the main thread asks it to stop.
    std::atomic<int> acknowledged{0};
    std::atomic<bool> stop{false};
    // The writer has a client of its own, as the main thread uses the player's again later. It
    // notes a level only after its 200 and ends at the first request that fails, normally the one
    // the kill cuts off.
    std::thread writer([&] {
        DigestClient client(*server, player.User(), player.Secret());
        for (int level = 1; !stop && level < 100000; ++level)
            if (client.Send("PUT", U(player, "levels/" + std::to_string(level) + "/win/?format=json"),
                    {{"score", level}, {"earned", 1}}).status == 200)
                acknowledged = level;
            else
                break;
    });
    // Waits for 20 confirmed wins, so that there is a real amount of data and the writer is in
    // full run when the server dies.
    while (acknowledged < 20)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The kill comes before the stop flag; the other way round the writer could finish first and
    // no request would be under way. Joining before the restart makes the confirmed count final
    // and keeps late writes from the new process.
    server->Kill();
    stop = true;
    writer.join();
    server->Start();
    const json user = UserRecord(player);
    // At least, not exactly: the server may have stored a win whose answer was lost in the kill.
    // With 37 confirmed, a level of 38 is right too, while 36 would mean a lost write.
    EXPECT_GE(user["level"].get<int>(), acknowledged.load());
    // Each win was on a new level, so the confirmed count is also the least number of scores.
    EXPECT_GE(player.Send("GET", U(player, "scores?format=json")).body["properties"].size(),
        static_cast<std::size_t>(acknowledged.load()));
}

// Each test of the fixture class runs once per storage, with the storage's name at the end of the
// test's name.
INSTANTIATE_TEST_SUITE_P(Storage, ServerTest, ::testing::Values("sqlite", "postgres"),
    [](const auto& info) { return info.param; });
// CorsServerTest is a class of its own and needs its own instantiation; it runs on SQLite alone.
INSTANTIATE_TEST_SUITE_P(Storage, CorsServerTest, ::testing::Values("sqlite"), [](const auto& info) { return info.param; });

} // namespace
