// The mobile bridge and the player model's social side against the real social-network
// stand-in and game server on 127.0.0.1, two friends playing one after the other.
#include "Common/GameOptions/DeviceData.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Common/GameOptions/StartParams.h"
#include "Model/GameDates.h"
#include "Server/HTTPDigestMobile.h"
#include "Server/Server.h"
#include "Server/UserSecrets.h"
#include "Server/facebook/FacebookEvent.h"
#include "Server/facebook/FacebookMobile.h"
#include "Server/facebook/SocialExtensionHttps.h"
#include "ZestrelGame.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/DeviceRecords.h"
#include "engine/storage/StorageDirectories.h"
#include "support/PollUntil.h"
#include "support/TestHttpServer.h"

#include "ServerProcess.h"
#include "SocialProcess.h"
#include "Storage.h"

#include <gtest/gtest.h>

#include <filesystem>

using nlohmann::json;
using testsupport::pollFor;
using testsupport::pollUntil;

namespace {

class SocialStandInTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's own name marks its folder and both servers, which keeps the tests' records
        // apart.
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder = std::string(ZESTREL_TEST_OUTPUT_DIR) + "/social-stand-in/" + name;
        // Leftovers of an earlier run go first: a login kept there could log the bridge in before
        // the test has done anything.
        std::filesystem::remove_all(folder);
        engine::StorageDirectories::setApplicationStorageDirectory(folder);
        ZestrelGame::ResetForTests();
        ZestrelGame::SetIsMobile(true);
        StartParams::Init({});
        // The digest state is static and outlives a test. A nonce's use count belongs to its
        // challenge, so both start over together before the new server gives out a challenge of
        // its own.
        HTTPDigestMobile::StoredChallenge().clear();
        HTTPDigestMobile::NonceCount() = 0;
        Server::user_data_retrieved_once() = false;
        auto& model = *GameDates::getInstance();
        // The model is a singleton: without this emptying, a check for a user or a friend could be
        // met by what the previous test loaded.
        model.user.reset();
        model.friends.clear();
        model.high_scores.clear();
        model.fb_me.clear();
        model.in_game_friends.clear();
        model.not_in_game_friends.clear();
        model.process_done = 0;
        model.device_registered = true;
        model.CallbackOnProgress(nullptr);

        social = std::make_unique<servertest::SocialProcess>(name);
        social->Start();
        server = std::make_unique<servertest::ServerProcess>("social-" + name, "sqlite",
            std::vector<std::string>{"--social-url", social->Url(), "--social-ca", social->CertificatePath()});
        server->Start();
        StartParams::RestUrl(server->Url());
        engine::HttpClient::shared()->setCertificateAuthorities(server->CertificatePath());
        // The command's output is kept as the account's id, the same id the model later reports as
        // user_id.
        ann = social->Command({"add-account", "--plays", "ann", "pw-ann-1", "Ann"});
        bob = social->Command({"add-account", "--plays", "bob", "pw-bob-1", "Bob"});
        // Friends before the first login, so that Ann's first load already finds Bob among her
        // friends in the game.
        social->Command({"befriend", "ann", "bob"});
    }
    void TearDown() override
    {
        bridge.reset();
        // A test may leave a callback that writes to a local variable of its body; that variable
        // is gone by now, so the callback must go too.
        GameDates::getInstance()->CallbackOnProgress(nullptr);
        ZestrelGame::SetIsMobile(false);
        engine::StorageDirectories::setApplicationStorageDirectory({});
    }

    // Only builds the bridge and does not call init(). That is enough for a later start: a kept
    // login with the same address and login name is taken up on creation, so isLoggedIn() can be
    // true at once.
    std::shared_ptr<FacebookMobile> Bridge(const std::string& login, const std::string& password)
    {
        SocialExtensionHttps::Settings settings{social->Url(), social->CertificatePath(), login, password};
        return FacebookMobile::Create(SocialExtensionHttps::Create(settings), false);
    }

    // Logs in through the bridge and waits for the player's load; whether it loaded.
    bool LogIn(const std::string& login, const std::string& password)
    {
        bridge = Bridge(login, password);
        bool failed = false;
        bridge->addEventListener(FacebookEvent::LOG_IN_FAILED_EVENT, [&failed](engine::Event&) { failed = true; });
        double ratio = 0;
        auto& model = *GameDates::getInstance();
        // Set before init(), so that no progress of the load is missed.
        model.CallbackOnProgress([&ratio](double r) { ratio = r; });
        bridge->init("", "debug");
        // Either end stops the wait. A wrong password raises the failure event and returns at once
        // instead of using up the 20 seconds.
        const bool done = pollUntil([&] { return failed || ratio == 1.0; }, 20);
        // The callback refers to the local ratio and must not outlive this method, as the model
        // does.
        model.CallbackOnProgress(nullptr);
        // Three things have to hold: the wait did not time out, no failure was reported, and the
        // load left a user in the model.
        return done && !failed && model.user != nullptr;
    }

    // Asks the game server as the player himself, signing with the secret this device keeps for
    // him, so he must have logged in here before. Stored(bob, "?format=json") reads
    // /v0.3/user/<bob's id>/?format=json.
    json Stored(const std::string& id, const std::string& rest)
    {
        servertest::DigestClient client(*server, id, UserSecrets::Get(id));
        return client.Send("GET", "/v0.3/user/" + id + "/" + rest).body;
    }

    // Rows of the game server's own records.
    std::size_t ServerRows(const std::string& sql, const std::vector<gameserver::SqlValue>& params)
    {
        // Storage() is the server's own notation; the leading "sqlite:" is cut off and the rest is
        // the database's path.
        auto storage = gameserver::OpenSqlite(server->Storage().substr(std::string("sqlite:").size()));
        // Only the number of rows is returned, which is why the callers select a plain 1.
        std::size_t rows = 0;
        storage->Run([&](gameserver::SqlTransaction& tx) { rows = tx.Exec(sql, params).size(); });
        return rows;
    }

    std::string folder;
    // Members are destroyed in reverse order: the bridge goes first, then the game server, and
    // last the network that server asks.
    std::unique_ptr<servertest::SocialProcess> social;
    std::unique_ptr<servertest::ServerProcess> server;
    std::shared_ptr<FacebookMobile> bridge;
    std::string ann, bob;
};

TEST_F(SocialStandInTest, LoginFillsTheProfileAndTheServerTakesOnlyTheNetworksTokens)
{
    ASSERT_TRUE(LogIn("ann", "pw-ann-1"));
    auto& model = *GameDates::getInstance();
    // The network's id and the game server's id must be the same one, since the game account is
    // opened under the network's.
    EXPECT_EQ(model.SocialUserId(), ann);
    EXPECT_EQ(model.user->user_id, ann);
    ASSERT_EQ(model.in_game_friends.size(), 1u);
    EXPECT_EQ(model.in_game_friends[0].uid, bob);
    EXPECT_EQ(model.in_game_friends[0].name, "Bob");
    // Tells a token handed out by the network from the placeholder "debug" that LogIn passes to
    // init().
    EXPECT_EQ(model.access_token.substr(0, 3), "EAA");
    EXPECT_FALSE(UserSecrets::Get(ann).empty()) << "the game server registered the player on the network's word";

    // The placeholder, another player's token and a made-up one prove nobody.
    servertest::DigestClient anyone(*server);
    // Each token is sent with a claim to be Bob. Ann's is a valid one, so its 403 shows that the
    // server compares the token's owner with the id in the path and does not merely ask whether
    // the token is good.
    for (const std::string& token : {std::string("debug"), model.access_token, std::string("EAAmadeup")}) {
        const auto answer = anyone.Send("POST", "/v0.3/user/" + bob + "?format=json", json{{"firstname", "X"}},
            {{"AccessToken", token}});
        EXPECT_EQ(answer.status, 403) << token;
    }
    // A wrong password is a failed login, and nothing is loaded for it.
    model.user.reset();
    EXPECT_FALSE(LogIn("bob", "wrong-password"));
    // Meaningful only because Ann's user was removed above; otherwise the model would still hold
    // her.
    EXPECT_EQ(model.user, nullptr);
}

// The page's bridge hands the model a profile and a token and starts the load; the player
// must get a secret of his own before his data is asked for, or every request is refused.
TEST_F(SocialStandInTest, ALoginLastsAcrossStartsUntilLogOutOrARefusedToken)
{
    ASSERT_TRUE(LogIn("ann", "pw-ann-1"));
    const std::string token = GameDates::getInstance()->access_token;
    const auto record = engine::DeviceRecords::forApplication().fileFor("socialClientSession");
    ASSERT_TRUE(std::filesystem::exists(record));
    // Exactly 0600: one permission bit more for the group or for others fails the comparison.
    EXPECT_EQ(std::filesystem::status(record).permissions() & std::filesystem::perms::all,
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
        << "the token is kept from the device's other users";

    // The next start: logged in at once and loaded without a new sign-in (the password is
    // no longer right, so a sign-in would fail).
    GameDates::getInstance()->user.reset();
    bridge = Bridge("ann", "changed-password");
    // True before the network has answered anything, since the record alone makes the login.
    EXPECT_TRUE(bridge->isLoggedIn());
    double ratio = 0;
    // There is no init() call here: creating the bridge with a kept login already starts the load
    // whose end is awaited.
    GameDates::getInstance()->CallbackOnProgress([&ratio](double r) { ratio = r; });
    ASSERT_TRUE(pollUntil([&] { return ratio == 1.0; }, 20));
    ASSERT_TRUE(GameDates::getInstance()->user);
    EXPECT_EQ(GameDates::getInstance()->user->user_id, ann);
    // An unchanged token shows that it came from the record and not from a new sign-in.
    EXPECT_EQ(GameDates::getInstance()->access_token, token);
    // Another account on the device does not take Ann's login.
    EXPECT_FALSE(Bridge("bob", "pw-bob-1")->isLoggedIn());

    // Logged out: the next start asks again.
    bool out = false;
    bridge->addEventListener(FacebookEvent::LOGGED_OUT_EVENT, [&out](engine::Event&) { out = true; });
    // Logging out is finished only with the event, so the record's removal is checked after it and
    // not right after this call.
    bridge->logOut();
    ASSERT_TRUE(pollUntil([&] { return out; }, 10));
    EXPECT_FALSE(std::filesystem::exists(record));
    EXPECT_FALSE(Bridge("ann", "pw-ann-1")->isLoggedIn());

    // A kept token the network no longer takes fails the login once and is forgotten.
    engine::DeviceRecords::forApplication().write("socialClientSession",
        {{"url", social->Url()}, {"login", "ann"}, {"access_token", "EAAmadeup"}});
    // The record above names this bridge's address and login, so it is taken up although its token
    // is made up. The user is cleared so that the last check can tell whether anything was loaded.
    GameDates::getInstance()->user.reset();
    bridge = Bridge("ann", "pw-ann-1");
    // A kept token counts as a login until the network refuses it; the same question gets the
    // opposite answer after the failure event.
    EXPECT_TRUE(bridge->isLoggedIn());
    bool failed = false;
    bridge->addEventListener(FacebookEvent::LOG_IN_FAILED_EVENT, [&failed](engine::Event&) { failed = true; });
    ASSERT_TRUE(pollUntil([&] { return failed; }, 20));
    EXPECT_FALSE(bridge->isLoggedIn());
    EXPECT_FALSE(std::filesystem::exists(record));
    EXPECT_FALSE(GameDates::getInstance()->user);
}

// While the network is out of reach a kept login plays the profile kept with it, and only
// that login: another account signed in on the same device plays no one's.
TEST_F(SocialStandInTest, AKeptProfilePlaysOnlyTheLoginItWasKeptWith)
{
    auto& model = *GameDates::getInstance();
    auto records = engine::DeviceRecords::forApplication();
    ASSERT_TRUE(LogIn("bob", "pw-bob-1"));
    // Read now, because Ann's login below writes her session under the same record name.
    const auto bobsLogin = records.read("socialClientSession");
    model.user.reset();
    model.fb_me.clear();
    // Ann signs in last: hers is the profile the device keeps.
    ASSERT_TRUE(LogIn("ann", "pw-ann-1"));
    const auto annsLogin = records.read("socialClientSession");
    ASSERT_TRUE(bobsLogin && annsLogin);
    // With equal tokens the cases below could not tell one login from the other.
    ASSERT_NE(bobsLogin->value("access_token", ""), annsLogin->value("access_token", ""));
    bridge.reset();
    // Only the network goes away. The game server keeps running, so a login that is accepted from
    // the device can still finish its load.
    social->Stop();

    // plays is the user id expected in the model, and an empty one means the login must fail. The
    // order matters: the third case shows that Bob's failed start did not cost Ann her kept
    // profile.
    const struct {
        const char* what;
        const char* login;
        json session;
        std::string plays;
    } cases[] = {
        {"Ann's kept login", "ann", *annsLogin, ann},
        {"Bob's kept login, Ann's profile on the device", "bob", *bobsLogin, ""},
        {"Ann's again, after Bob's", "ann", *annsLogin, ann},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Written before the bridge is built, as the bridge looks for a kept login when it is
        // created.
        records.write("socialClientSession", c.session);
        model.user.reset();
        // With the model's profile emptied, one that appears afterwards can only have come from
        // the device.
        model.fb_me.clear();
        bridge = Bridge(c.login, "the network is out of reach");
        bool failed = false;
        bridge->addEventListener(FacebookEvent::LOG_IN_FAILED_EVENT, [&failed](engine::Event&) { failed = true; });
        double ratio = 0;
        model.CallbackOnProgress([&ratio](double r) { ratio = r; });
        ASSERT_TRUE(pollUntil([&] { return failed || ratio == 1.0; }, 30));
        model.CallbackOnProgress(nullptr);
        if (!c.plays.empty()) {
            EXPECT_FALSE(failed);
            ASSERT_TRUE(model.user);
            EXPECT_EQ(model.user->user_id, c.plays);
            EXPECT_EQ(model.SocialUserId(), c.plays);
            EXPECT_TRUE(bridge->isLoggedIn());
            // Logged in and able to reach friends are two different states: the kept profile gives
            // the first without the second.
            EXPECT_FALSE(bridge->FriendsReachable()) << "his friends are the network's";
        } else {
            EXPECT_TRUE(failed);
            EXPECT_TRUE(model.fb_me.empty()) << "played as " << model.SocialUserId();
            EXPECT_TRUE(!model.user || model.user->user_id != ann) << "Ann's profile played for Bob";
            EXPECT_FALSE(bridge->isLoggedIn());
            // The whole record is compared, token included, so a later start with the network back
            // still has it.
            EXPECT_EQ(records.read("socialClientSession"), c.session) << "an unreachable network ends no login";
        }
        bridge.reset();
    }
}

// Whatever else the network answers to the kept login's profile query (its rate limit, say)
// says nothing of the token: only a refused token makes the client forget the login.
TEST_F(SocialStandInTest, OnlyARefusedTokenMakesTheClientForgetItsKeptLogin)
{
    // Both answers carry the type OAuthException; only the code differs, 4 against 190. A client
    // that went by the type would drop the login at a mere rate limit.
    const json limited = {{"error", {{"message", "too many calls"}, {"type", "OAuthException"}, {"code", 4}}}};
    const json refused = {{"error", {{"message", "invalid access token"}, {"type", "OAuthException"}, {"code", 190}}}};
    // The HTTP status does not decide either: the same limit comes once with 429 and once with 200
    // and is kept both times, while the refusal also comes with 200 and ends the login.
    const struct {
        const char* what;
        int status;
        json answer;
        bool kept;
    } cases[] = {
        {"the rate limit with its status", 429, limited, true},
        {"the rate limit in a suppressed status", 200, limited, true},
        {"a server error", 500, {{"error", {{"message", "busy"}, {"code", 2}}}}, true},
        {"the token refused", 200, refused, false},
    };
    const auto record = engine::DeviceRecords::forApplication().fileFor("socialClientSession");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TestHttpServer network([&c](const testsupport::TestHttpServer::Request&) {
            return testsupport::TestHttpServer::Response{c.status, {{"Content-Type", "application/json"}}, c.answer.dump()};
        });
        // Used twice in a case: for the start under test, and for the next start, which shows what
        // the first one left in the record.
        const auto client = [&network] {
            return FacebookMobile::Create(
                SocialExtensionHttps::Create({network.url(), "", "ann", "pw-ann-1"}), false);
        };
        // Written again in each round, with the address of this round's server, since the refused
        // case removes it and a bridge has to find its own address there.
        engine::DeviceRecords::forApplication().write("socialClientSession",
            {{"url", network.url()}, {"login", "ann"}, {"access_token", "EAAkept"}});
        bridge = client();
        bool failed = false;
        bridge->addEventListener(FacebookEvent::LOG_IN_FAILED_EVENT, [&failed](engine::Event&) { failed = true; });
        ASSERT_TRUE(pollUntil([&] { return failed; }, 20));
        ASSERT_FALSE(network.requests().empty());
        // Shows that the failure answers a request made with the kept token, and not some other
        // step of the login.
        EXPECT_NE(network.requests().back().body.find("EAAkept"), std::string::npos);
        EXPECT_EQ(std::filesystem::exists(record), c.kept);
        EXPECT_EQ(client()->isLoggedIn(), c.kept) << "the next start";
        // The fixture's bridge would outlive this round's server, which ends with the loop body,
        // so it is let go first.
        bridge.reset();
    }
}

TEST_F(SocialStandInTest, AWebPlayerLoggedInOnThePageIsRegisteredAndLoads)
{
    ZestrelGame::SetIsMobile(false);
    const auto [status, login] = social->Post("/oauth/login", {{"login", "ann"}, {"password", "pw-ann-1"}});
    ASSERT_EQ(status, 200);
    auto& model = *GameDates::getInstance();
    // Only the id and the first name are filled in; the first name is looked for in the game
    // server's answer at the end, which shows that the profile travelled there.
    SocialProfile profile;
    profile.uid = ann;
    profile.first_name = "Ann";
    model.fb_me = {profile};
    model.access_token = login["access_token"].get<std::string>();
    double ratio = 0;
    model.CallbackOnProgress([&ratio](double r) { ratio = r; });
    model.init();
    ASSERT_TRUE(pollUntil([&] { return ratio == 1.0; }, 20)) << "the load finished, failure status "
                                                              << HTTPDigestMobile::FailureStatus();
    model.CallbackOnProgress(nullptr);
    ASSERT_NE(model.user, nullptr);
    EXPECT_EQ(model.user->user_id, ann);
    // The secret comes from the registration, and Stored() below needs it to sign its request.
    EXPECT_FALSE(UserSecrets::Get(ann).empty());
    EXPECT_EQ(Stored(ann, "?format=json").value("properties", json::object()).value("firstname", ""), "Ann");
}

TEST_F(SocialStandInTest, OnlyAnAcceptedDialogConfirmsTheRequest)
{
    ASSERT_TRUE(LogIn("ann", "pw-ann-1"));
    struct Case {
        const char* outcome;
        int confirmations;
    };
    // Both counters run on over the cases, so a confirmation that arrives late for "cancel" or
    // "fail" would still upset the next comparison.
    int confirmed = 0;
    int expected = 0;
    for (const Case c : {Case{"cancel", 0}, Case{"fail", 0}, Case{"accept", 1}}) {
        social->Command({"dialog-outcome", "ann", c.outcome});
        // Taken anew for each case, because accepted requests stay in the network's records.
        const std::size_t before = social->Query("SELECT request_id FROM app_requests").size();
        bridge->commonAppRequest({bob}, "a life for you", [&confirmed](const AppRequestHandlerData&) { ++confirmed; },
            nullptr);
        // Runs 0, 0, 1. An expected confirmation can be waited for by its arrival; its absence
        // cannot, so the other cases give a wrong one two seconds to show itself.
        expected += c.confirmations;
        if (c.confirmations > 0)
            pollUntil([&] { return confirmed == expected; }, 10);
        else
            pollFor(2.0);
        EXPECT_EQ(confirmed, expected) << c.outcome;
        EXPECT_EQ(social->Query("SELECT request_id FROM app_requests").size(), before + c.confirmations) << c.outcome;
    }
}

TEST_F(SocialStandInTest, OpenGraphActionsReachTheNetworkInTheOrderTheyHappened)
{
    ASSERT_TRUE(LogIn("ann", "pw-ann-1"));
    auto& model = *GameDates::getInstance();
    model.facebook_app_namespace = "zestrel";
    // The actions are sent one after another without waiting, so it is up to the bridge to keep
    // them in order. The last argument is level and score: "2:4000" is level 2 with 4000 points.
    bridge->ogAction("complete", "level", "1:0");
    bridge->ogAction("complete", "level", "2:0");
    bridge->ogAction("get", "high_score", "2:4000");
    bridge->ogAction("complete", "level", "3:0");
    // Checked only when the bridge has nothing left to send; earlier, some of the rows could still
    // be missing.
    ASSERT_TRUE(pollUntil([&] { return !bridge->SendingOgAction(); }, 10));
    const auto rows = social->Query("SELECT action, params FROM og_posts WHERE user_id = $1 ORDER BY seq", {ann});
    ASSERT_EQ(rows.size(), 4u);
    const std::vector<std::string> order = {"1", "2", "2", "3"};
    // Row 2 is the high score between the levels: its action is "zestrel:get", its data sits under
    // "high_score", and its level is 2 again, hence the order 1, 2, 2, 3.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const json params = json::parse(rows[i][1]);
        const std::string kind = i == 2 ? "high_score" : "level";
        EXPECT_EQ(rows[i][0], i == 2 ? "zestrel:get" : "zestrel:complete");
        EXPECT_EQ(params[kind]["data"]["level"], order[i]) << i;
    }
}

TEST_F(SocialStandInTest, TwoFriendsSendALifeAndHelpWithAChapter)
{
    auto& model = *GameDates::getInstance();
    // Bob has played once, so the game server knows him: gifts go only to its players.
    ASSERT_TRUE(LogIn("bob", "pw-bob-1"));
    // Ann sends Bob a life, once the server knows them for friends: her load sends her
    // friends beside its reads, and a gift that overtakes them is a gift to a stranger.
    ASSERT_TRUE(LogIn("ann", "pw-ann-1"));
    ASSERT_TRUE(pollUntil([&] { return ServerRows("SELECT 1 FROM friends WHERE user_id = $1", {ann}) >= 1; }, 10));
    // The game's gift is sent from the confirmation callback, so it follows only an accepted
    // dialog. The receiver's id comes back to the callback in the data passed as the last
    // argument.
    bridge->commonAppRequest({bob}, "a life",
        [](const AppRequestHandlerData& data) {
            GameDates::getInstance()->sendGift({(*data)["uid"].get<std::string>()}, GameDates::GIFT_LIFE, "1");
        },
        std::make_shared<json>(json{{"uid", bob}}));
    // One gift leaves two traces, a request on the network and an inbox entry on the game server,
    // and each is awaited on its own.
    ASSERT_TRUE(pollUntil([&] { return social->Query("SELECT 1 FROM app_requests WHERE to_user = $1", {bob}).size() == 1; }, 10));
    ASSERT_TRUE(pollUntil([&] {
        return ServerRows("SELECT 1 FROM inbox WHERE to_user = $1 AND kind = 'gift' AND state = 'new'", {bob}) == 1;
    }, 10));

    // Bob, short of lives, finds it in his inbox and takes it.
    ASSERT_TRUE(LogIn("bob", "pw-bob-1"));
    model.user->life = 3;
    model.saveLife();
    // The three lives must be on the server before the gift is taken, so that the later 4 there is
    // the result of 3 and one gift.
    ASSERT_TRUE(pollUntil([&] { return Stored(bob, "?format=json")["properties"]["lives"] == 3; }, 10));
    bool listed = false;
    model.getInbox([&listed] { listed = true; }, nullptr);
    ASSERT_TRUE(pollUntil([&] { return listed; }, 10));
    ASSERT_EQ(model.inbox_gifts.size(), 1u);
    EXPECT_EQ(model.inbox_gifts[0].from, ann);
    EXPECT_EQ(model.inbox_gifts[0].type, "life");
    // -1 stands for no answer yet, 0 for refused and 1 for taken, so the wait can tell a refusal
    // from silence.
    int accepted = -1;
    model.acceptLifeGift(model.inbox_gifts[0].id, [&accepted](bool ok) { accepted = ok ? 1 : 0; });
    ASSERT_TRUE(pollUntil([&] { return accepted >= 0; }, 10));
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(model.user->life, 4);
    ASSERT_TRUE(pollUntil([&] { return Stored(bob, "?format=json")["properties"]["lives"] == 4; }, 10));
    // The same gift cannot be taken twice.
    accepted = -1;
    model.acceptLifeGift(model.inbox_gifts[0].id, [&accepted](bool ok) { accepted = ok ? 1 : 0; });
    ASSERT_TRUE(pollUntil([&] { return accepted >= 0; }, 10));
    EXPECT_EQ(accepted, 0);
    // The refused second try must leave the count at 4, in the model too.
    EXPECT_EQ(model.user->life, 4);

    // Bob asks Ann for help with his chapter; an id that is no path segment is never sent.
    model.sendRequest({ann}, GameDates::GIFT_UNLOCK);
    model.enableRequests({"../../user"});
    ASSERT_TRUE(pollUntil([&] {
        return ServerRows("SELECT 1 FROM inbox WHERE to_user = $1 AND kind = 'request'", {ann}) == 1;
    }, 10));

    ASSERT_TRUE(LogIn("ann", "pw-ann-1"));
    listed = false;
    model.getInbox([&listed] { listed = true; }, nullptr);
    ASSERT_TRUE(pollUntil([&] { return listed; }, 10));
    ASSERT_EQ(model.inbox_requests.size(), 1u);
    EXPECT_EQ(model.inbox_requests[0].type, "unlock");
    // Takes the id of the inbox entry, not of the player who asked; the server then records the
    // unlock for Bob.
    model.enableRequests({model.inbox_requests[0].id});
    ASSERT_TRUE(pollUntil([&] { return ServerRows("SELECT 1 FROM unlocks WHERE user_id = $1", {bob}) == 1; }, 10));

    ASSERT_TRUE(LogIn("bob", "pw-bob-1"));
    listed = false;
    model.getInbox([&listed] { listed = true; }, nullptr);
    // Waits for the list and for a helper together, because the check below needs the helpers and
    // not just an answered inbox.
    ASSERT_TRUE(pollUntil([&] { return listed && !model.unlocks.empty(); }, 10));
    EXPECT_EQ(model.unlocks, std::vector<std::string>{ann}) << "Bob's gate shows Ann";
}

} // namespace
