// The game server asks the social network only for players who proved themselves, shares
// the network's few slots between addresses, keeps the owners it learnt, and stops reading
// a friends list that never ends.
#include "ScriptedNetwork.h"
#include "ServerProcess.h"
#include "SlowClients.h"
#include "SocialTokenCheck.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <iterator>
#include <thread>
#include <vector>

using nlohmann::json;
using servertest::DigestClient;
using servertest::ScriptedNetwork;
using servertest::ServerProcess;
using servertest::TlsClient;
using Clock = std::chrono::steady_clock;

namespace {

// Tokens "token-of-ID" belong to ID; any other token to nobody.
std::string OwnerOfToken(const std::string& token)
{
    const std::string prefix = "token-of-";
    return token.rfind(prefix, 0) == 0 ? token.substr(prefix.size()) : std::string();
}

// The player himself and one page of friends, without more.
json MeWithFriends(const std::string& token, const json& friends = json::array())
{
    return {{"id", OwnerOfToken(token)}, {"friends", {{"data", friends}}}};
}

// Registers the social player whose token is "token-of-ID".
DigestClient RegisterSocial(const ServerProcess& server, const std::string& id)
{
    DigestClient anonymous(server);
    const auto answer = anonymous.Send("POST", "/v0.3/user/" + id + "/?format=json", {{"firstname", "P" + id}},
        {{"AccessToken", "token-of-" + id}});
    if (answer.status != 200)
        throw std::runtime_error("registration of " + id + ": " + std::to_string(answer.status) + " " + answer.body.dump());
    return DigestClient(server, id, answer.body["properties"]["secret"]);
}

// The status a raw request from the loopback address `from` gets, -1 when none came in time.
int StatusFrom(const std::string& from, int port, const std::string& head, std::chrono::milliseconds wait)
{
    TlsClient client(from, port);
    if (!client.Connected() || !client.Send(head))
        return 0;
    return client.Status(wait);
}

std::string SocialRegistrationHead(const std::string& id, const std::string& token)
{
    return "POST /v0.3/user/" + id + "/?format=json HTTP/1.1\r\nHost: 127.0.0.1\r\nAccessToken: " + token +
        "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

bool PollUntil(const std::function<bool()>& done, std::chrono::seconds most)
{
    const auto deadline = Clock::now() + most;
    while (!done()) {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

} // namespace

TEST(SocialNetworkGuardTest, NoRequestWithoutAValidLoginReachesTheNetwork)
{
    ScriptedNetwork network("GuardLogin-network", [](const std::string& token) { return ScriptedNetwork::TokenOf(OwnerOfToken(token)); },
        [](const std::string&, const std::string& token) { return MeWithFriends(token); });
    ServerProcess server("GuardLogin", "sqlite", network.ServerArguments());
    server.Start();
    DigestClient ann = RegisterSocial(server, "4101");
    const std::string friends = "/v0.3/user/4101/friends?format=json";
    const json list = json::array({{{"id", "4102"}, {"name", "Bob"}}});

    // No login, a wrong secret, another player's login: each refused, and nobody asked.
    DigestClient anonymous(server);
    DigestClient wrongSecret(server, "4101", std::string(32, '0'));
    DigestClient bob = RegisterSocial(server, "4102");
    for (int i = 0; i < 20; ++i) {
        const httplib::Headers junk{{"AccessToken", "junk-" + std::to_string(i)}};
        EXPECT_EQ(anonymous.Send("PUT", friends, list, junk).status, 401);
        EXPECT_EQ(wrongSecret.Send("PUT", friends, list, junk).status, 401);
        EXPECT_EQ(bob.Send("PUT", friends, list, {{"AccessToken", "token-of-4102"}}).status, 401);
    }
    EXPECT_EQ(network.GraphQuestions(), 0);

    // The player himself is asked for.
    EXPECT_EQ(ann.Send("PUT", friends, list, {{"AccessToken", "token-of-4101"}}).status, 200);
    EXPECT_EQ(network.GraphQuestions(), 1);
}

TEST(SocialNetworkGuardTest, OneAddressHoldsOnlyItsShareOfTheNetworksSlots)
{
    // Junk tokens are held at the network until the test lets them go.
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    std::atomic<int> held{0};
    ScriptedNetwork network("GuardShare-network",
        [&](const std::string& token) {
            if (token.rfind("junk", 0) == 0) {
                ++held;
                std::unique_lock<std::mutex> lock(mutex);
                released.wait_for(lock, std::chrono::seconds(30), [&] { return release; });
            }
            return ScriptedNetwork::TokenOf(OwnerOfToken(token));
        },
        [](const std::string&, const std::string& token) { return MeWithFriends(token); });
    std::vector<std::string> arguments = network.ServerArguments();
    arguments.insert(arguments.end(), {"--registration-burst", "100000"});
    ServerProcess server("GuardShare", "sqlite", arguments);
    server.Start();
    const int port = server.Port();

    const auto junk = [port](int i) {
        return StatusFrom("127.0.0.2", port, SocialRegistrationHead("900" + std::to_string(i % 8), "junk-" + std::to_string(i)),
            std::chrono::milliseconds(20000));
    };
    // A stranger keeps asking about junk tokens from one address, eight at a time: as many
    // as the network has slots.
    std::atomic<bool> done{false};
    std::atomic<int> asked{0};
    std::vector<std::thread> stranger;
    for (int i = 0; i < 8; ++i)
        stranger.emplace_back([&] {
            while (!done)
                junk(asked++);
        });
    const bool flooding = PollUntil([&] { return held >= 2; }, std::chrono::seconds(30));
    EXPECT_TRUE(flooding);
    int registered = 0;
    for (int i = 0; i < 10; ++i)
        registered += StatusFrom("127.0.0.3", port,
                          SocialRegistrationHead(std::to_string(4200 + i), "token-of-" + std::to_string(4200 + i)),
                          std::chrono::milliseconds(20000)) == 200;
    EXPECT_EQ(registered, 10);
    done = true;
    {
        std::lock_guard<std::mutex> lock(mutex);
        release = true;
    }
    released.notify_all();
    for (auto& thread : stranger)
        thread.join();
}

// A header the server would pass on to the network but cannot (not UTF-8, a control
// character, too long) is refused before the network is asked or a slot taken.
TEST(SocialNetworkGuardTest, HeadersThatCannotBePassedOnAreRefusedFirst)
{
    ScriptedNetwork network("GuardHeaders-network", [](const std::string& token) { return ScriptedNetwork::TokenOf(OwnerOfToken(token)); },
        [](const std::string&, const std::string& token) { return MeWithFriends(token); });
    std::vector<std::string> arguments = network.ServerArguments();
    arguments.insert(arguments.end(), {"--registration-burst", "100000"});
    ServerProcess server("GuardHeaders", "sqlite", arguments);
    server.Start();
    DigestClient ann = RegisterSocial(server, "4401");
    const std::string friends = "/v0.3/user/4401/friends?format=json";
    const json list = json::array({{{"id", "4402"}, {"name", "Bob"}}});
    const int tokenQuestions = network.TokenQuestions();
    // C0 and C1 control characters alike, written in UTF-8 (U+0080 to U+009F).
    const std::string unpassable[] = {"\xff\xfe-token", "token-\xc3", "\xc0\xaf-overlong", "\xed\xa0\x80-surrogate",
        "token\x01", "token\x7f", "to\tken", "token\xc2\x80", "token\xc2\x85", "to\xc2\x9fken",
        std::string(gameserver::SocialTokenCheck::MOST_TOKEN_BYTES + 1, 't')};
    const std::string addresses[] = {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5"};
    for (const std::string& token : unpassable) {
        SCOPED_TRACE(json(token).dump(-1, ' ', false, json::error_handler_t::replace));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(ann.Send("PUT", friends, list, {{"AccessToken", token}}).status, 400);
        for (const std::string& from : addresses)
            EXPECT_EQ(StatusFrom(from, server.Port(), SocialRegistrationHead("4403", token), std::chrono::milliseconds(20000)),
                400);
    }
    EXPECT_EQ(network.GraphQuestions(), 0);
    EXPECT_EQ(network.TokenQuestions(), tokenQuestions);
    // Every address still registers its players, and the player's friends are read.
    for (std::size_t i = 0; i < std::size(addresses); ++i) {
        const std::string id = std::to_string(4410 + i);
        EXPECT_EQ(StatusFrom(addresses[i], server.Port(), SocialRegistrationHead(id, "token-of-" + id),
                      std::chrono::milliseconds(20000)),
            200);
    }
    EXPECT_EQ(ann.Send("PUT", friends, list, {{"AccessToken", "token-of-4401"}}).status, 200);
    // A token of the longest length, and one with the first character past the controls
    // (U+00A0), still reach the network.
    const std::string longest(gameserver::SocialTokenCheck::MOST_TOKEN_BYTES, 't');
    EXPECT_EQ(StatusFrom("127.0.0.6", server.Port(), SocialRegistrationHead("4420", longest), std::chrono::milliseconds(20000)),
        403);
    EXPECT_EQ(StatusFrom("127.0.0.6", server.Port(), SocialRegistrationHead("4421", "token\xc2\xa0"),
                  std::chrono::milliseconds(20000)),
        403);
    EXPECT_EQ(network.TokenQuestions(), tokenQuestions + static_cast<int>(std::size(addresses)) + 2);
}

TEST(SocialNetworkGuardTest, AFriendsListWithoutEndIsCutShortWithAStatus)
{
    std::atomic<int> pages{0};
    ScriptedNetwork network("GuardPages-network", [](const std::string& token) { return ScriptedNetwork::TokenOf(OwnerOfToken(token)); },
        [&](const std::string& path, const std::string& token) {
            // Carl's friends end after one page; Ann's go on for ever.
            if (OwnerOfToken(token) == "4302")
                return MeWithFriends(token, json::array({{{"id", "4301"}}}));
            ++pages;
            json page = {{"data", json::array({{{"id", "9" + std::to_string(pages.load())}}})},
                {"paging", {{"next", "page-" + std::to_string(pages.load())}}}};
            if (path == "me")
                return json{{"id", OwnerOfToken(token)}, {"friends", page}};
            return page;
        });
    ServerProcess server("GuardPages", "sqlite", network.ServerArguments());
    server.Start();
    DigestClient ann = RegisterSocial(server, "4301");
    DigestClient carl = RegisterSocial(server, "4302");

    const auto answer = ann.Send("PUT", "/v0.3/user/4301/friends?format=json", json::array({{{"id", "91"}, {"name", "X"}}}),
        {{"AccessToken", "token-of-4301"}});
    // The pages' bound ended it, well within the lookup's time; nothing of the list was kept.
    EXPECT_EQ(answer.status, 502) << answer.body.dump();
    EXPECT_EQ(pages.load(), gameserver::SocialTokenCheck::Limits{}.friendPages);
    EXPECT_TRUE(ann.Send("GET", "/v0.3/user/4301/friends?format=json").body["properties"].empty());
    // The lookup gave back its slot: another player's list is read.
    EXPECT_EQ(carl.Send("PUT", "/v0.3/user/4302/friends?format=json", json::array({{{"id", "4301"}, {"name", "Ann"}}}),
                  {{"AccessToken", "token-of-4302"}})
                  .status,
        200);
    EXPECT_EQ(carl.Send("GET", "/v0.3/user/4302/friends?format=json").body["properties"].size(), 1u);
}

// A network that answers what it cannot mean is at fault as one that does not answer: the
// player is told to try again later (503), nobody's token is judged by it, and each question
// gives its slot back, so the address asks on.
TEST(SocialNetworkGuardTest, AnAnswerThatMeansNothingIsTheNetworksFault)
{
    using Reply = ScriptedNetwork::Reply;
    const std::string odd = "odd-";
    std::string answer; // to the odd tokens, as the row gives it
    ScriptedNetwork network("GuardOdd-network",
        [&](const std::string& token) -> Reply {
            return token.starts_with(odd) ? Reply::Text(answer) : ScriptedNetwork::TokenOf(OwnerOfToken(token));
        },
        [&](const std::string&, const std::string& token) -> Reply {
            return token.starts_with(odd) ? Reply::Text(answer) : Reply(MeWithFriends(token));
        });
    std::vector<std::string> arguments = network.ServerArguments();
    arguments.insert(arguments.end(), {"--registration-burst", "100000"});
    ServerProcess server("GuardOdd", "sqlite", arguments);
    server.Start();
    DigestClient ann = RegisterSocial(server, "4501");
    const std::string friends = "/v0.3/user/4501/friends?format=json";
    const json list = json::array({{{"id", "4502"}, {"name", "Bob"}}});
    const struct {
        const char* what;
        bool token; // the answer to a token check; else to the friends lookup
        std::string answer;
    } cases[] = {
        {"validity as text", true, R"({"data":{"is_valid":"true","user_id":"4501"}})"},
        {"validity as a number", true, R"({"data":{"is_valid":1,"user_id":"4501"}})"},
        {"validity missing", true, R"({"data":{"user_id":"4501"}})"},
        {"the owner as a number", true, R"({"data":{"is_valid":true,"user_id":4501}})"},
        {"the owner missing", true, R"({"data":{"is_valid":true}})"},
        {"the owner empty", true, R"({"data":{"is_valid":true,"user_id":""}})"},
        {"data as text", true, R"({"data":"valid"})"},
        {"no data", true, "{}"},
        {"a token answer not JSON", true, "<html>busy</html>"},
        {"an empty token answer", true, ""},
        {"a token answer in an array", true, R"([{"data":{"is_valid":true,"user_id":"4501"}}])"},
        {"the player's id as a number", false, R"({"id":4501,"friends":{"data":[]}})"},
        {"the player's id missing", false, R"({"friends":{"data":[]}})"},
        {"the friends missing", false, R"({"id":"4501"})"},
        {"friends as an object", false, R"({"id":"4501","friends":{"data":{}}})"},
        {"a friend's id as a number", false, R"({"id":"4501","friends":{"data":[{"id":4502}]}})"},
        {"a friend as text", false, R"({"id":"4501","friends":{"data":["4502"]}})"},
        {"the next page as a number", false, R"({"id":"4501","friends":{"data":[],"paging":{"next":7}}})"},
        {"a friends answer not JSON", false, "not json"},
        {"an empty friends answer", false, ""},
        {"a friends answer in an array", false, R"([{"id":"4501","friends":{"data":[]}}])"},
    };
    // More questions from one address than it holds slots, each given back.
    const int asked = gameserver::SocialTokenCheck::Limits{}.inFlightPerAddress + 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        answer = c.answer;
        const int before = c.token ? network.TokenQuestions() : network.GraphQuestions();
        for (int i = 0; i < asked; ++i) {
            const std::string token = odd + std::to_string(i);
            const int status = c.token
                ? StatusFrom("127.0.0.2", server.Port(), SocialRegistrationHead("4503", token), std::chrono::seconds(60))
                : ann.Send("PUT", friends, list, {{"AccessToken", token}}).status;
            EXPECT_EQ(status, 503);
        }
        EXPECT_EQ((c.token ? network.TokenQuestions() : network.GraphQuestions()) - before, asked)
            << "a question was not asked: a slot was not given back, or an odd answer was kept";
    }
    // Nothing was stored of them, and the network's sound answers are taken as before.
    EXPECT_TRUE(ann.Send("GET", friends).body["properties"].empty());
    EXPECT_EQ(StatusFrom("127.0.0.2", server.Port(), SocialRegistrationHead("4503", "token-of-4503"), std::chrono::seconds(60)),
        200);
    EXPECT_EQ(ann.Send("PUT", friends, list, {{"AccessToken", "token-of-4501"}}).status, 200);
}

// Against the network itself, with small bounds.
TEST(SocialTokenCheckTest, UnknownTokensNeverPushOutAKnownOwner)
{
    std::atomic<int> askedForAnn{0};
    ScriptedNetwork network("CacheOwners-network",
        [&](const std::string& token) {
            askedForAnn += token == "token-of-ann";
            return ScriptedNetwork::TokenOf(OwnerOfToken(token));
        },
        [](const std::string&, const std::string& token) { return MeWithFriends(token); });
    gameserver::SocialTokenCheck::Limits limits;
    limits.kept = 20;
    gameserver::SocialTokenCheck check(network.Url(), network.Certificate(), limits);
    ASSERT_EQ(check.Owner("token-of-ann").id, "ann");
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(check.Owner("junk-" + std::to_string(i)).answer, gameserver::TokenOwner::Answer::UNKNOWN);
    EXPECT_EQ(check.Owner("token-of-ann").id, "ann");
    EXPECT_EQ(askedForAnn.load(), 1);
    // Unknown tokens are still kept a while, the newest of them.
    const int asked = network.TokenQuestions();
    check.Owner("junk-49");
    EXPECT_EQ(network.TokenQuestions(), asked);
}

// A question that fails on its way out gives its slot back: the address asks again.
TEST(SocialTokenCheckTest, AQuestionThatFailsGivesItsSlotBack)
{
    ScriptedNetwork network("FailedQuestion-network", [](const std::string& token) { return ScriptedNetwork::TokenOf(OwnerOfToken(token)); },
        [](const std::string&, const std::string& token) { return MeWithFriends(token); });
    gameserver::SocialTokenCheck check(network.Url(), network.Certificate());
    const gameserver::SocialTokenCheck::Limits limits;
    // More failures from each of more addresses than there are slots.
    for (int address = 0; address < limits.inFlight; ++address)
        for (int i = 0; i <= limits.inFlightPerAddress; ++i)
            EXPECT_ANY_THROW(check.Friends("\xff-not-text-" + std::to_string(i), "10.0.0." + std::to_string(address)));
    EXPECT_EQ(check.Friends("token-of-ann", "10.0.0.0").owner.answer, gameserver::TokenOwner::Answer::OWNER);
    EXPECT_EQ(check.Owner("token-of-bob", "10.0.0.1").answer, gameserver::TokenOwner::Answer::OWNER);
}

// One address holds two of the network's questions at most, while others still ask.
TEST(SocialTokenCheckTest, OneAddressHoldsTwoSlotsAtMost)
{
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    std::atomic<int> held{0};
    ScriptedNetwork network("TwoSlots-network",
        [&](const std::string& token) {
            if (token.rfind("held", 0) == 0) {
                ++held;
                std::unique_lock<std::mutex> lock(mutex);
                released.wait_for(lock, std::chrono::seconds(60), [&] { return release; });
            }
            return ScriptedNetwork::TokenOf(OwnerOfToken(token));
        },
        [](const std::string&, const std::string& token) { return MeWithFriends(token); });
    gameserver::SocialTokenCheck::Limits limits;
    limits.read = std::chrono::milliseconds(60000);
    gameserver::SocialTokenCheck check(network.Url(), network.Certificate(), limits);
    const auto releaseAll = [&] {
        {
            std::lock_guard<std::mutex> lock(mutex);
            release = true;
        }
        released.notify_all();
    };
    // One more question from the address than its share, each waiting at the network.
    constexpr int ASKED = 3;
    std::atomic<int> unavailable{0}, answered{0};
    std::vector<std::thread> askers;
    for (int i = 0; i < ASKED; ++i)
        askers.emplace_back([&, i] {
            const auto owner = check.Owner("held-" + std::to_string(i), "10.0.0.9");
            ++(owner.answer == gameserver::TokenOwner::Answer::UNAVAILABLE ? unavailable : answered);
        });
    // Either the last one is refused at once, or it too reaches the network.
    const bool settled = PollUntil([&] { return (held == 2 && unavailable == ASKED - 2) || held > 2; }, std::chrono::seconds(30));
    const int heldAtOnce = held;
    // Meanwhile another address is answered.
    const auto other = check.Owner("token-of-ann", "10.0.0.10");
    releaseAll();
    for (auto& asker : askers)
        asker.join();
    EXPECT_TRUE(settled);
    EXPECT_EQ(heldAtOnce, 2);
    EXPECT_EQ(unavailable.load(), ASKED - 2);
    EXPECT_EQ(other.answer, gameserver::TokenOwner::Answer::OWNER);
}

// Against the network itself: a list without end stops at the page bound, on the page.
TEST(SocialTokenCheckTest, AFriendsListWithoutEndStopsAtThePageBound)
{
    std::atomic<int> pages{0};
    ScriptedNetwork network("EndlessPages-network", [](const std::string& token) { return ScriptedNetwork::TokenOf(OwnerOfToken(token)); },
        [&](const std::string& path, const std::string& token) {
            const int n = ++pages;
            json page = {{"data", json::array({{{"id", std::to_string(n)}}})}, {"paging", {{"next", "page-" + std::to_string(n)}}}};
            return path == "me" ? json{{"id", OwnerOfToken(token)}, {"friends", page}} : page;
        });
    for (const int bound : {1, 7}) {
        SCOPED_TRACE(bound);
        pages = 0;
        gameserver::SocialTokenCheck::Limits limits;
        limits.friendPages = bound;
        limits.friendsLookup = std::chrono::milliseconds(600000);
        gameserver::SocialTokenCheck check(network.Url(), network.Certificate(), limits);
        const auto friends = check.Friends("token-of-ann");
        EXPECT_TRUE(friends.unending);
        EXPECT_TRUE(friends.ids.empty());
        EXPECT_EQ(friends.owner.id, "ann");
        EXPECT_EQ(pages.load(), bound);
    }
}

TEST(SocialTokenCheckTest, ASlowFriendsListEndsAtTheLookupsTime)
{
    std::atomic<int> pages{0};
    ScriptedNetwork network("SlowPages-network", [](const std::string& token) { return ScriptedNetwork::TokenOf(OwnerOfToken(token)); },
        [&](const std::string&, const std::string& token) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            // Each page in good time, but a hundred of them.
            const int n = ++pages;
            json page = {{"data", json::array({{{"id", std::to_string(n)}}})}};
            if (n < 100)
                page["paging"] = {{"next", "page-" + std::to_string(n)}};
            return json{{"id", OwnerOfToken(token)}, {"friends", page}, {"data", page["data"]}, {"paging", page.value("paging", json::object())}};
        });
    gameserver::SocialTokenCheck::Limits limits;
    limits.friendsLookup = std::chrono::milliseconds(1000);
    gameserver::SocialTokenCheck check(network.Url(), network.Certificate(), limits);
    const auto friends = check.Friends("token-of-ann");
    EXPECT_EQ(friends.owner.answer, gameserver::TokenOwner::Answer::UNAVAILABLE);
    EXPECT_LT(pages.load(), 100);
}
