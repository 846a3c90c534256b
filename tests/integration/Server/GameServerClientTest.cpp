// The player model and the game-server client against the real server program on
// 127.0.0.1 over HTTPS, and against a scripted peer for the failures a real one rarely shows.
#include "Common/GameOptions/DeviceData.h"
#include "Common/GameOptions/StartParams.h"
#include "Common/Utils/UtilFunctions.h"
#include "Model/DeviceClock.h"
#include "Model/GameDates.h"
#include "Server/GuestLinkageHelper.h"
#include "Server/GuestSync.h"
#include "Server/HTTPDigestMobile.h"
#include "Server/NetStatusMonitor.h"
#include "Server/OfflineSync.h"
#include "Server/Server.h"
#include "Server/UserSecrets.h"
#include "ZestrelGame.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/StorageDirectories.h"
#include "support/PollUntil.h"
#include "support/TestHttpServer.h"

#include "ServerProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fstream>
#include <optional>
#include <regex>
#include <thread>

using nlohmann::json;
using testsupport::pollFor;
using testsupport::pollUntil;

namespace {

// Drives the player model, the offline queue, the guest merge and the digest client, mostly by
// starting asynchronous work and polling until its effect shows. ClientFixture gives a test an
// empty records folder and an emptied model; GameServerClientTest adds a running server and reads
// its state back through a separately signed client; ScriptedPeerTest uses an in-process peer or
// hands answers straight to the model. The model, the HTTP client and the start parameters are
// process-wide, so SetUp must reset state before a test and TearDown lets pending requests finish
// after it. The names here are prefixes: the player id is appended to get a record's name.
const char* const MIRRORS[] = {DeviceData::USER_INFO_SHARED_OBJECT, DeviceData::FRIENDS_SHARED_OBJECT,
    DeviceData::USER_SCORES_SHARED_OBJECT, DeviceData::HIGH_SCORES_SHARED_OBJECT,
    DeviceData::PRODUCTS_AVAILABLE_SHARED_OBJECT, DeviceData::CONFIG_SHARED_OBJECT, DeviceData::UNLOCKS_SHARED_OBJECT,
    DeviceData::PRODUCTS_SHARED_OBJECT};

// A fresh device: its own records folder, no challenge held, the model emptied.
class ClientFixture : public ::testing::Test {
protected:
    // The records folder is emptied and selected before the game's own reset, so nothing that
    // reads device records from then on can meet those of an earlier run.
    void SetUp() override
    {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The folder carries the test's name, so two tests never share records even though both
        // use the same ids, such as 777.
        folder = std::string(ZESTREL_TEST_OUTPUT_DIR) + "/game-server-client/" + name;
        std::filesystem::remove_all(folder);
        engine::StorageDirectories::setApplicationStorageDirectory(folder);
        ZestrelGame::ResetForTests();
        ZestrelGame::SetIsMobile(true);
        StartParams::Init({});
        // An empty slot is how these tests say "online"; a monitor left by an earlier GoOffline
        // would send the next test's writes to the queue.
        ZestrelGame::Slots().netStatusMonitor.reset();
        // The digest test expects a bare first request and then nc=00000001, which needs both the
        // held challenge and the counter cleared here.
        HTTPDigestMobile::StoredChallenge().clear();
        HTTPDigestMobile::NonceCount() = 0;
        // This flag outlives a test. The URL test expects newSession=true in the first user-data
        // address and not in the second, so it has to begin as false.
        Server::user_data_retrieved_once() = false;
        // The model is one instance for the whole process, so its fields are emptied by hand
        // instead of being rebuilt.
        auto& model = *GameDates::getInstance();
        model.user.reset();
        model.friends.clear();
        model.high_scores.clear();
        model.bought_boosters.clear();
        model.process_done = 0;
        model.fb_me.clear();
        model.in_game_friends.clear();
        model.access_token.clear();
        model.device_registered = true;
        // A progress callback holds references to a test's locals; one left behind would write
        // into a stack frame that is gone.
        model.CallbackOnProgress(nullptr);
    }
    // Runs before the fixture's members are destroyed, so in the derived fixture the server object
    // still exists while the last requests are waited for.
    void TearDown() override
    {
        // Nothing of this test's loads answers into the next test's model.
        pollUntil([] { return engine::HttpClient::pendingEverywhere() == 0; }, 15);
        // Comes after the wait, so answers that arrive during it still find the game's objects in
        // place.
        ZestrelGame::ResetForTests();
        engine::StorageDirectories::setApplicationStorageDirectory({});
    }

    // The monitor after a probe of a port nobody listens on.
    void GoOffline()
    {
        // The probe needs a moment to fail. The monitor goes into the slot only once it reports no
        // connection, so a write made right after this call is treated as offline straight away.
        auto monitor = std::make_shared<NetStatusMonitor>("http://127.0.0.1:9/");
        ASSERT_TRUE(pollUntil([&monitor] { return !monitor->isConnected(); }, 10));
        ZestrelGame::Slots().netStatusMonitor = monitor;
    }
    // No new probe is needed: with the slot empty the game sends its requests directly.
    void GoOnline() { ZestrelGame::Slots().netStatusMonitor.reset(); }

    // Set in SetUp from the test's name; the derived fixture also keeps the server's token file in
    // it.
    std::string folder;
};

// Adds a server process with SQLite storage and one known social token, so a test can compare what
// the device believes with what the server has stored.
class GameServerClientTest : public ClientFixture {
protected:
    // The base SetUp has to run first: it works out the folder and deletes it, so a token file
    // written earlier would be lost.
    void SetUp() override
    {
        ClientFixture::SetUp();
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The base SetUp removed the folder, and an ofstream creates no directories: without this
        // the token file would silently not be written.
        std::filesystem::create_directories(folder);
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // on disk before the server is started with its path.
        std::ofstream(folder + "/tokens.json") << R"({"social-token-777": "777"})";
        server = std::make_unique<servertest::ServerProcess>("client-" + name, "sqlite",
            std::vector<std::string>{"--social-tokens", folder + "/tokens.json"});
        server->Start();
        StartParams::RestUrl(server->Url());
        // The requests go over HTTPS to a certificate the test server supplies, so the shared
        // client has to accept it before the first load.
        engine::HttpClient::shared()->setCertificateAuthorities(server->CertificatePath());
    }

    // The player's record as the server holds it now.
    json Stored(const std::string& id, const std::string& rest = "?format=json")
    {
        // Signs with the secret this device holds for the id, so it works only while that is the
        // secret the server knows. Tests that plant a wrong one call this again after the right
        // one is back.
        servertest::DigestClient client(*server, id, UserSecrets::Get(id));
        // The second argument replaces the end of the path: "scores?format=json" asks for
        // /v0.3/user/ID/scores?format=json, and "properties" is then a list of scores instead of
        // one record.
        return client.Send("GET", "/v0.3/user/" + id + "/" + rest).body["properties"];
    }

    // Runs a load and waits for its progress to reach 1; the ratios it reported.
    std::vector<double> Load(bool guest)
    {
        // Collects progress from the callback while polling drives the load; the load is over when
        // the last reported ratio is exactly 1.
        std::vector<double> ratios;
        auto& model = *GameDates::getInstance();
        model.CallbackOnProgress([&ratios](double ratio) { ratios.push_back(ratio); });
        // Drops anything reported while the callback was being set, so the list holds the steps of
        // this load alone.
        ratios.clear();
        model.init(guest);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(pollUntil([&ratios] { return !ratios.empty() && ratios.back() == 1.0; }, 15));
        // The callback refers to the local list, so it has to go before the return, also when the
        // wait ran out.
        model.CallbackOnProgress(nullptr);
        return ratios;
    }
    std::vector<double> LoadAsGuest() { return Load(true); }
    // The social network's player 777, as its login hands him over.
    static void SignInAsSam()
    {
        // Fills the model's fields and sends nothing; the login takes effect in the Load(false)
        // that follows. The token has to be the one in the fixture's tokens.json, where it maps to
        // 777.
        SocialProfile sam;
        sam.uid = "777";
        sam.first_name = "Sam";
        GameDates::getInstance()->fb_me = {sam};
        GameDates::getInstance()->access_token = "social-token-777";
    }

    // Owned by the fixture, so each test has its own server, which a test may stop and start
    // again.
    std::unique_ptr<servertest::ServerProcess> server;
};

TEST_F(GameServerClientTest, GuestLoadRegistersTheGuestAndLoadsEveryStepIntoItsMirror)
{
    const std::vector<double> ratios = LoadAsGuest();
    // Eight steps of one eighth each. Multiples of 0.125 are exact in binary, so the doubles can
    // be compared with plain equality.
    EXPECT_EQ(ratios, (std::vector<double>{0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875, 1.0}));
    auto& model = *GameDates::getInstance();
    ASSERT_TRUE(model.user);
    const std::string id = model.user->user_id;
    EXPECT_EQ(id, model.current_user_id);
    // The search starts at index 1 because index 0 is the minus sign that marks a guest id; from
    // there on nothing but digits may follow.
    EXPECT_EQ(id.find_first_not_of("0123456789", 1), std::string::npos);
    EXPECT_EQ(id[0], '-');
    EXPECT_TRUE(GuestLinkageHelper::IsGuestRegistered(id));
    EXPECT_EQ(UserSecrets::Get(id).size(), 32u);
    EXPECT_EQ(model.user->life, 5);
    // A player without results still has one entry: the list ends with a slot for the level not
    // yet passed, which the next test fills in.
    EXPECT_EQ(model.user->scores().size(), 1u);
    EXPECT_EQ(model.packages.size(), 5u);
    EXPECT_EQ(model.boosters.size(), 5u);
    EXPECT_EQ(model.config.version, "1");
    // Each load step also writes its answer to the device under its prefix plus the id; an offline
    // start reads those records instead of the server.
    for (const char* mirror : MIRRORS)
        EXPECT_FALSE(DeviceData::getObject(mirror + id).is_null()) << mirror;
    // The server knows the device too.
    EXPECT_EQ(Stored(id)["userId"], id);
}

TEST_F(GameServerClientTest, LevelWritesReachTheServerAndTheMirrorsReadBackAfterARestart)
{
    LoadAsGuest();
    auto& model = *GameDates::getInstance();
    const std::string id = model.user->user_id;
    // A new guest has 5 lives. The record is read right after this call, without polling, so the
    // drop to 4 must be on the device before enterLevel returns.
    model.enterLevel(1);
    // While the level runs, the device has already spent the life.
    EXPECT_EQ(DeviceData::getObject(DeviceData::USER_INFO_SHARED_OBJECT + id)["properties"]["lives"], 4);
    // Plays the game's part after a win: the open slot takes the result of 4200 points and 3
    // stars' worth of "earned", and a new empty slot is appended for the next level.
    model.user->scores().back() = {4200, 3};
    model.user->scores().push_back({0, 0});
    model.user->level = 1;
    model.saveLife();
    model.wonLevel(1, {{"score", 4200}, {"earned", 3}, {"time", 1000}, {"platform", "android"}, {"moves", 2},
                          {"coins", 0}, {"updateLives", 0}});
    model.user->currency = 17;
    model.saveMoney();
    // The money is the last write made, so it is the one polled for; the checks of level and score
    // below count on the earlier writes being stored by then.
    ASSERT_TRUE(pollUntil([&] { return Stored(id)["ingameMoney"] == 17; }, 10));
    const json stored = Stored(id);
    EXPECT_EQ(stored["level"], 1);
    EXPECT_NE(stored["timeact"], 0);
    EXPECT_EQ(Stored(id, "scores?format=json")[0]["properties"]["score"], 4200);

    // A restart without the network: everything comes back from the device.
    GoOffline();
    // With the user dropped and the network off, what LoadMainData brings back can have come from
    // the device's records alone.
    model.user.reset();
    model.LoadMainData(id);
    ASSERT_TRUE(model.user);
    EXPECT_EQ(model.user->level, 1);
    EXPECT_EQ(model.user->currency, 17);
    // Two entries: the level that was won and the empty slot after it.
    ASSERT_EQ(model.user->scores().size(), 2u);
    EXPECT_EQ(model.user->scores()[0].score, 4200);
    EXPECT_EQ(model.user->scores()[0].earned, 3);
    EXPECT_EQ(model.packages.size(), 5u);
}

TEST_F(GameServerClientTest, WritesQueuedWhileTheServerWasDownGoOutWhenItAnswersAgainInTheSameRun)
{
    // A fresh device: the guest is made during this run, after the start's replay.
    LoadAsGuest();
    auto& model = *GameDates::getInstance();
    const std::string id = model.user->user_id;
    // The monitor is not told, so the game still believes it is online: the win is really sent,
    // fails, and is queued by that failure.
    server->Stop();
    model.wonLevel(1, {{"score", 700}, {"earned", 2}});
    // A queue can be empty in two ways, with no record at all or with a record whose chunk list is
    // empty, and both count as nothing queued.
    const auto queued = [&id] {
        const json record = DeviceData::getObject(OfflineSync::RecordName(id));
        return !record.is_null() && !record["chunks"].empty();
    };
    // The failure arrives asynchronously, so this has to be waited for. Restarting the server
    // earlier could let the win through directly, and the queue would never be tested.
    ASSERT_TRUE(pollUntil(queued, 15)) << "the win was not queued";

    // The server is back before the reachability probe noticed it was gone: the next answer
    // the game gets from it sends the queue on.
    server->Start();
    // The inbox itself does not matter here; it is simply a request that gets an answer, and that
    // answer is what should set off the replay.
    bool listed = false;
    model.getInbox([&listed] { listed = true; }, nullptr);
    ASSERT_TRUE(pollUntil([&listed] { return listed; }, 15));
    // The queue is looked at first, so the server is not asked while the win is still waiting.
    // Exactly one score shows that the replay neither lost nor doubled it.
    EXPECT_TRUE(pollUntil([&] { return !queued() && Stored(id, "scores?format=json").size() == 1; }, 15))
        << "the queued win waited for the next start";
    EXPECT_EQ(Stored(id)["level"], 1);
}

TEST_F(GameServerClientTest, OfflineWritesQueueAndGoOutInBatchesOfThirtyWhenTheNetworkReturns)
{
    LoadAsGuest();
    auto& model = *GameDates::getInstance();
    const std::string id = model.user->user_id;
    GoOffline();
    // Sixteen wins are 32 writes: a full chunk and a second one.
    for (int level = 1; level <= 16; ++level)
        model.wonLevel(level, {{"score", 100 * level}, {"earned", 1}});
    // This and the chapter add one write each to the 32 of the wins: 34 in all, cut into a chunk
    // of 30 and one of 4.
    model.RecievedLikeBonus();
    model.unlockChapter(GameDates::UNLOCK_INAPP);
    // Read without polling: while the monitor reports no connection, a write is on the device's
    // queue by the time the model's call returns.
    const json queued = DeviceData::getObject(OfflineSync::RecordName(id));
    ASSERT_EQ(queued["chunks"].size(), 2u);
    EXPECT_EQ(queued["chunks"][0]["properties"].size(), 30u);
    EXPECT_EQ(queued["chunks"][1]["properties"].size(), 4u);
    // The first entry is the oldest write, so a replay follows the order in which the player did
    // things.
    EXPECT_EQ(queued["chunks"][0]["properties"][0]["properties"]["uri"],
        "/v0.3/user/" + id + "/levels/1/win/?format=json");
    // The test's own signed client ignores the game's monitor, so it can confirm that nothing has
    // reached the server yet.
    EXPECT_TRUE(Stored(id, "scores?format=json").empty());

    GoOnline();
    const auto& queue = model.OfflineQueue();
    // The replay is started by hand here, so the queue has to be told first whose record it works
    // on.
    queue->current_user = id;
    queue->trySync();
    // The pass must be under way before win 17 is added, or the test would not cover a write that
    // joins the queue in the middle of a replay.
    ASSERT_TRUE(queue->Syncing());
    const auto queueWin = [&id](int level) {
        OfflineSync::collectOfflineRequest(id, "/v0.3/user/" + id + "/levels/" + std::to_string(level) +
            "/win/?format=json", "PUT", {{"score", 100 * level}, {"earned", 2}});
    };
    queueWin(17);
    // The reverse of a filled queue: a missing record and an empty chunk list both mean that
    // everything was sent.
    const auto emptied = [&id] {
        const json record = DeviceData::getObject(OfflineSync::RecordName(id));
        return record.is_null() || record["chunks"].empty();
    };
    // A pass that failed (a slow machine's time-out) waits for the next regained connection;
    // the poll plays that part. A resent chunk must still count once.
    const auto replayed = [&] {
        // The predicate also acts: when no pass is running and something is left, it starts
        // another. It never starts one on top of a running pass.
        if (!queue->Syncing() && !emptied())
            queue->trySync();
        // Both are needed: a pass may still be running when the last chunk disappears, and a
        // failed pass ends with chunks left.
        return !queue->Syncing() && emptied();
    };
    ASSERT_TRUE(pollUntil(replayed, 30));
    // Sixteen wins from the model plus the one added during the replay; a chunk counted twice must
    // not raise the number.
    EXPECT_EQ(Stored(id, "scores?format=json").size(), 17u);

    // A write queued while the only chunk is in flight goes to a new chunk and is not lost
    // when the sent one is removed.
    queueWin(18);
    // The queue now holds a single chunk with win 18, and this pass puts it in flight.
    queue->trySync();
    ASSERT_TRUE(queue->Syncing());
    queueWin(19);
    // Win 19 gets a chunk of its own although the first holds 1 entry of 30: a chunk being sent
    // takes no more, because it is removed whole once it is answered.
    EXPECT_EQ(DeviceData::getObject(OfflineSync::RecordName(id))["chunks"].size(), 2u);
    ASSERT_TRUE(pollUntil(replayed, 30));
    EXPECT_EQ(Stored(id, "scores?format=json").size(), 19u);
    const json stored = Stored(id);
    // The highest level won, which also shows that win 19 survived the removal of the chunk before
    // it.
    EXPECT_EQ(stored["level"], 19);
    EXPECT_EQ(stored["receivedLikeBonus"], 1);
    EXPECT_EQ(stored["unlockedLocations"], 2);
}

TEST_F(GameServerClientTest, LoginMergesTheGuestIntoTheSocialAccountAndLogoutMergesBack)
{
    LoadAsGuest();
    auto& model = *GameDates::getInstance();
    const std::string guest = model.user->user_id;
    model.wonLevel(3, {{"score", 300}, {"earned", 2}});
    model.unlockChapter(GameDates::UNLOCK_INAPP);
    // The server does the merging, so the guest's progress has to be there before the login. The
    // chapter is the later of the two writes and is therefore the one waited for.
    ASSERT_TRUE(pollUntil([&] { return Stored(guest)["unlockedLocations"] == 2; }, 10));
    // Gold the guest holds (bought, say): it is his, and goes with him into the account.
    model.user->currency = 15;
    model.saveMoney();
    ASSERT_TRUE(pollUntil([&] { return Stored(guest)["ingameMoney"] == 15; }, 10));

    SignInAsSam();
    // The same load as for a guest, but with the social profile set; it also brings the device's
    // guest into account 777 before it reports 1.
    EXPECT_EQ(Load(false).back(), 1.0);
    ASSERT_TRUE(model.user);
    EXPECT_EQ(model.user->user_id, "777");
    EXPECT_EQ(model.user->level, 3);
    EXPECT_EQ(model.user->unlocked_locations, 2);
    EXPECT_EQ(model.user->name, "Sam");
    // The device remembers which guest belongs to the account, and the logout below returns to
    // that one.
    EXPECT_EQ(GuestLinkageHelper::GetGuestByFacebook("777"), guest);
    EXPECT_EQ(model.user->currency, 5 + 15) << "the account's own 5 and the guest's 15";
    EXPECT_EQ(Stored(guest)["ingameMoney"], 0) << "moved, not copied";

    // Progress made as the social player goes back into the guest at logout.
    model.wonLevel(9, {{"score", 900}, {"earned", 1}});
    // Waits for level 9 to reach the server, since the logout's merge takes the account's progress
    // from there.
    ASSERT_TRUE(pollUntil([&] { return Stored("777")["level"] == 9; }, 10));
    std::string loggedOut;
    // The callback reports the id of the guest the player goes on as; until it has run, the merge
    // back may still be under way.
    GuestSync::Create()->onDisconnect([&loggedOut](const std::string& id) { loggedOut = id; });
    ASSERT_TRUE(pollUntil([&loggedOut] { return !loggedOut.empty(); }, 10));
    EXPECT_EQ(loggedOut, guest);
    EXPECT_EQ(Stored(guest)["level"], 9);
    // Gold never goes back from an account to a guest; a second merge moves nothing more.
    EXPECT_EQ(Stored(guest)["ingameMoney"], 0);
    EXPECT_EQ(Stored("777")["ingameMoney"], 20);
}

// A guest's merge brings his progress into the account but never his settings; a logout's
// merge takes the account's settings into its guest.
TEST_F(GameServerClientTest, AGuestsSettingsNeverReplaceTheAccountsButTheAccountsGoIntoItsGuest)
{
    auto& model = *GameDates::getInstance();
    SignInAsSam();
    Load(false);
    model.user->music = 0;
    model.user->sound = 0;
    model.saveMusicAndSound();
    // Polls for both values together, because nothing in the test fixes which of the two is stored
    // first.
    ASSERT_TRUE(pollUntil([&] { return Stored("777")["sound"] == 0 && Stored("777")["music"] == 0; }, 10));
    // A while as the device's guest, with a new guest's settings.
    LoadAsGuest();
    const std::string guest = model.user->user_id;
    // Makes sure the device really plays as a guest now; otherwise the checks below would compare
    // the account with itself.
    ASSERT_TRUE(GameDates::IsGuest());
    // The guest has 1 where the account has 0, so whichever side's settings win a merge can be
    // told from the result.
    EXPECT_EQ(Stored(guest)["sound"], 1);
    model.wonLevel(4, {{"score", 400}, {"earned", 1}});
    model.unlockChapter(GameDates::UNLOCK_INAPP);
    ASSERT_TRUE(pollUntil([&] { return Stored(guest)["unlockedLocations"] == 2; }, 10));

    SignInAsSam();
    Load(false);
    ASSERT_EQ(model.user->user_id, "777");
    EXPECT_EQ(model.user->level, 4);
    EXPECT_EQ(model.user->unlocked_locations, 2);
    // The model is checked first and then the server: the guest's 1 must have reached neither of
    // them.
    EXPECT_EQ(model.user->sound, 0);
    EXPECT_EQ(Stored("777")["sound"], 0);
    EXPECT_EQ(Stored("777")["music"], 0);

    std::string loggedOut;
    GuestSync::Create()->onDisconnect([&loggedOut](const std::string& id) { loggedOut = id; });
    ASSERT_TRUE(pollUntil([&loggedOut] { return !loggedOut.empty(); }, 10));
    EXPECT_EQ(Stored(guest)["sound"], 0) << "the account's settings go on with its guest";
    EXPECT_EQ(Stored(guest)["music"], 0);
}

// A guest's merge that the server refuses stays due: each social start tries it again until
// the server takes it, and after that it is not sent again.
TEST_F(GameServerClientTest, ARefusedGuestMergeIsTriedAgainAtEachSocialStartUntilTaken)
{
    auto& model = *GameDates::getInstance();
    LoadAsGuest();
    const std::string guest = model.user->user_id;
    model.wonLevel(6, {{"score", 600}, {"earned", 2}});
    // The guest's level has to be on the server already; otherwise level 0 after the login could
    // mean late data and not a refused merge.
    ASSERT_TRUE(pollUntil([&] { return Stored(guest)["level"] == 6; }, 10));
    // Kept so that the real secret can be put back for the last start, when the merge has to
    // succeed.
    const std::string secret = UserSecrets::Get(guest);
    const auto due = [&guest] {
        // Finds this guest's link among the device's links and returns its flag; a guest without a
        // link, or a link without the flag, counts as not due.
        for (const json& link : GuestLinkageHelper::Links())
            if (link.value("guest_id", std::string()) == guest)
                return link.value("need_to_sync", false);
        return false;
    };
    // Without the guest's own secret the device cannot prove him: the server refuses.
    UserSecrets::Set(guest, std::string(secret.size(), '0'));
    // Two starts, because a merge that is retried once and then dropped would pass with a single
    // one.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        SignInAsSam();
        Load(false);
        ASSERT_EQ(model.user->user_id, "777");
        EXPECT_EQ(model.user->level, 0) << "refused, nothing merged";
        EXPECT_TRUE(due());
    }
    // Nothing else changes between the failed starts and this one, so the merge going through now
    // is due to the secret alone.
    UserSecrets::Set(guest, secret);
    SignInAsSam();
    Load(false);
    EXPECT_EQ(model.user->level, 6);
    EXPECT_FALSE(due()) << "taken: not sent again";
}

// A second tab or device of the player changed his balances, and this device's secret is no
// longer the account's: its next signed write is refused, it registers again and loads what
// the server holds, once; a refusal within the minute after does not start another round,
// one after it does.
TEST_F(GameServerClientTest, ARefusedSecretRegistersAgainAndReloadsThePlayersData)
{
    auto& model = *GameDates::getInstance();
    SignInAsSam();
    ASSERT_EQ(Load(false).back(), 1.0);
    const std::string secret = UserSecrets::Get("777");
    ASSERT_FALSE(secret.empty());
    // Stands for the other tab: it signs with the same secret and changes the balance on the
    // server without this device's model hearing of it.
    servertest::DigestClient otherTab(*server, "777", secret);
    ASSERT_EQ(otherTab.Send("PUT", "/v0.3/user/777/?format=json", {{"ingameMoney", 15}}).status, 200);
    // The device still shows the old balance of 5, so 15 can appear in the model later only
    // through a reload.
    ASSERT_EQ(model.user->currency, 5);
    // The device's steady clock moves only when the test says.
    double steady = DeviceClock::SteadySeconds();
    // The clock reads a local variable by reference, so it must be taken out again before the
    // test's frame ends.
    DeviceClock::SetSteadySource([&steady] { return steady; });
    // A destructor does this also when an ASSERT leaves the test early. Declared after the clock's
    // variable, it is destroyed before it.
    struct Restore {
        ~Restore() { DeviceClock::SetSteadySource(nullptr); }
    } restore;
    // Renewed: the account's secret is back and the server's balance reloaded, with
    // nothing of the reload still under way.
    const auto refusedAndRenewed = [&](const std::string& wrong) {
        // Zeroed so that an unchanged value cannot pass for a reloaded one: each round has to
        // fetch the 15 again.
        model.user->currency = 0;
        UserSecrets::Set("777", wrong);
        // A settings write serves as the signed request that gets refused; it carries no balance
        // that could disturb the comparison.
        model.saveMusicAndSound();
        // Waiting for the load and for pending requests as well keeps a late answer of this round
        // from being taken for part of the next.
        return pollUntil([&] { return UserSecrets::Get("777") == secret && !model.IsLoading() && model.user &&
                                      model.user->currency == 15 && engine::HttpClient::pendingEverywhere() == 0; }, 15);
    };

    ASSERT_TRUE(refusedAndRenewed("0123456789abcdef0123456789abcdef"));
    EXPECT_EQ(Stored("777")["ingameMoney"], 15) << "the refused write changed nothing";

    // Half the pause after the first renewal, so a refusal now falls inside it and must not start
    // another.
    steady += GameDates::CREDENTIALS_RENEWAL_PAUSE / 2;
    UserSecrets::Set("777", "fedcba9876543210fedcba9876543210");
    model.saveMusicAndSound();
    ASSERT_TRUE(pollUntil([] { return engine::HttpClient::pendingEverywhere() == 0; }, 15)) << "the refusal never came";
    // The wrong secret staying in place is the proof: a renewal would have replaced it with the
    // account's.
    EXPECT_EQ(UserSecrets::Get("777"), "fedcba9876543210fedcba9876543210") << "one renewal a minute";

    // With the half already passed, this makes the pause plus one second since the first renewal,
    // just beyond the limit.
    steady += GameDates::CREDENTIALS_RENEWAL_PAUSE / 2 + 1;
    EXPECT_TRUE(refusedAndRenewed("00112233445566778899aabbccddeeff")) << "a minute on, a refusal renews again";
}

TEST_F(GameServerClientTest, AGuestWhoseRegistrationAnswerWasLostRegistersAgainWithTheSameSecret)
{
    const std::string id = GuestLinkageHelper::NewGuestId();
    // A minus sign, a first digit that is not zero and 23 more digits: 24 digits in all.
    EXPECT_TRUE(std::regex_match(id, std::regex("-[1-9][0-9]{23}")));
    EXPECT_NE(GuestLinkageHelper::NewGuestId(), id);
    // An optional tells "not answered yet" from "answered with false"; a plain bool would hide a
    // failed registration behind a time-out.
    std::optional<bool> registered;
    GuestSync::RegisterGuest(id, [&registered](bool ok) { registered = ok; });
    ASSERT_TRUE(pollUntil([&registered] { return registered.has_value(); }, 10));
    ASSERT_TRUE(*registered);
    const std::string secret = UserSecrets::Get(id);
    // The server registered the guest, but the answer never reached the device.
    DeviceData::deleteObject("userSecretSharedObject" + id);
    // Has to be cleared before the second call, or the poll below would end at once on the first
    // answer.
    registered.reset();
    GuestSync::RegisterGuest(id, [&registered](bool ok) { registered = ok; });
    ASSERT_TRUE(pollUntil([&registered] { return registered.has_value(); }, 10));
    EXPECT_TRUE(*registered);
    // The device's copy was deleted, so the equality shows that registering again led to the same
    // secret and did not lock the guest out of his record.
    EXPECT_EQ(UserSecrets::Get(id), secret);
    EXPECT_EQ(Stored(id)["userId"], id);
}

TEST_F(GameServerClientTest, ARefusedRequestEndsInItsErrorHandlerOnceAndIsNotQueued)
{
    LoadAsGuest();
    const std::string id = GameDates::getInstance()->user->user_id;
    // Another player's resources with this player's credentials: a 401 on every try.
    UserSecrets::Set("-424242", UserSecrets::Get(id));
    // The client acts for -424242, whose secret on this device is really the other guest's, so the
    // server cannot accept its signature.
    Server client("-424242", "");
    int results = 0;
    int errors = 0;
    client.put(Server::PUT_USER_DATA, [&results](const json&) { ++results; }, [&errors] { ++errors; }, "", "", "",
        {{"lives", 1}}, "", true);
    ASSERT_TRUE(pollUntil([&] { return errors + results > 0; }, 10));
    // The poll ends at the first handler that runs; this extra moment gives a second, unwanted run
    // the time to show itself.
    pollFor(0.3);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(results, 0);
    // A 401 is an answer from the server and no network failure, so sending the write again later
    // would not help and it must not be queued.
    EXPECT_TRUE(DeviceData::getObject(OfflineSync::RecordName("-424242")).is_null());
}

TEST_F(ClientFixture, AGameKilledWhileQueueingKeepsEveryWriteItFinished)
{
    // The pipe carries the number of each write the child has finished, which lets the parent know
    // what must be on disk after the kill.
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    // The child inherits the records folder, so both processes work on the same queue record.
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        // Has no end of its own: the child runs until the parent kills it or the pipe can no
        // longer be written.
        for (int i = 1;; ++i) {
            OfflineSync::collectOfflineRequest("-3", "/v0.3/user/-3/levels/" + std::to_string(i) + "/start/?format=json",
                "PUT", nullptr);
            // Sent only after the queueing call has returned, so a number in the pipe stands for a
            // write that was completed.
            if (write(pipeEnds[1], &i, sizeof i) != sizeof i)
                _exit(1);
        }
    }
    // The parent's copy of the writing end must be closed, or the reads below would never see the
    // end of the pipe once the child is dead.
    close(pipeEnds[1]);
    int finished = 0;
    // Waits for 45 finished writes, past the 30 that fill a chunk, so the record already has a
    // second one. It also stops if the child ends early.
    while (finished < 45 && read(pipeEnds[0], &finished, sizeof finished) == sizeof finished) {
    }
    kill(child, SIGKILL);
    // After this the child is certainly gone, so the record cannot change while it is read.
    waitpid(child, nullptr, 0);
    // The child may have finished more writes between the 45th and the kill; their numbers are
    // still in the pipe, and the last one raises the count to be checked.
    for (int more = 0; read(pipeEnds[0], &more, sizeof more) == sizeof more;)
        finished = more;
    close(pipeEnds[0]);
    const json record = DeviceData::getObject(OfflineSync::RecordName("-3"));
    ASSERT_TRUE(record.is_object());
    std::vector<std::string> uris;
    for (const json& chunk : record["chunks"])
        for (const json& entry : chunk["properties"])
            uris.push_back(entry["properties"]["uri"]);
    // At least and not exactly: the kill can fall after a write was saved but before its number
    // was sent, which leaves one entry more than reported.
    ASSERT_GE(uris.size(), static_cast<std::size_t>(finished));
    // Write i has to stand at index i - 1, so lost, doubled and reordered entries are noticed as
    // well as missing ones at the end.
    for (int i = 1; i <= finished; ++i)
        EXPECT_EQ(uris[static_cast<std::size_t>(i - 1)], "/v0.3/user/-3/levels/" + std::to_string(i) + "/start/?format=json");
}

// ---- Against a scripted peer ----

class ScriptedPeerTest : public ClientFixture {};

TEST_F(ScriptedPeerTest, EveryAnswerRunsExactlyOneHandlerAndOnlyNetworkFailuresAreQueued)
{
    // A row says which handler must run and whether the write is kept for later. A 200 with an
    // unusable body is treated like a 500 and queued, while 404 and 401 are final and are not.
    const struct {
        const char* what;
        int status;
        std::string body;
        // Empty means that the peer sends no WWW-Authenticate header, which leaves the client
        // nothing to sign a resend with.
        std::string authenticate;
        bool result;
        bool queued;
    } cases[] = {
        {"a JSON answer", 200, R"({"properties":{}})", "", true, false},
        {"null", 200, "null", "", false, true},
        {"not JSON", 200, "<html>", "", false, true},
        {"server error", 500, "{}", "", false, true},
        {"client error", 404, "{}", "", false, false},
        {"refused forever", 401, "{}", "Digest realm=\"r\", nonce=\"n\", qop=\"auth\"", false, false},
        {"refused without a challenge", 401, "{}", "", false, false},
        {"longer than any answer of the protocol", 200, "[" + std::string(HTTPDigestMobile::MAX_ANSWER_BYTES, ' ') + "]",
            "", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TestHttpServer peer([&c](const testsupport::TestHttpServer::Request&) {
            testsupport::TestHttpServer::Response response;
            response.status = c.status;
            // The overlong body is MAX_ANSWER_BYTES spaces between brackets: valid JSON two bytes
            // over the limit, so its length alone makes it an error.
            response.body = c.body;
            if (!c.authenticate.empty())
                response.headers.emplace_back("WWW-Authenticate", c.authenticate);
            return response;
        });
        // Each row has a peer of its own, so the address has to be set again before the client is
        // used.
        StartParams::RestUrl(peer.url("/"));
        // Without this, the entry a queued row leaves behind would make the next row look queued
        // too.
        DeviceData::deleteObject(OfflineSync::RecordName("-7"));
        Server client("-7", "token");
        int results = 0;
        int errors = 0;
        client.put(Server::PUT_LEVEL_WIN, [&results](const json&) { ++results; }, [&errors] { ++errors; }, "", "", "4",
            {{"score", 1}}, "", true);
        ASSERT_TRUE(pollUntil([&] { return errors + results > 0; }, 15));
        // Leaves time for a second handler or a further request to show up before they are
        // counted.
        pollFor(0.2);
        EXPECT_EQ(results, c.result ? 1 : 0);
        EXPECT_EQ(errors, c.result ? 0 : 1);
        const json queue = DeviceData::getObject(OfflineSync::RecordName("-7"));
        EXPECT_EQ(!queue.is_null(), c.queued);
        if (c.queued) {
            EXPECT_EQ(queue["chunks"][0]["properties"][0]["properties"]["uri"], "/v0.3/user/-7/levels/4/win/?format=json");
        }
        // A refusing peer is asked once more per challenge: here the bare request and its one resend.
        EXPECT_EQ(peer.requests().size(), c.status == 401 && !c.authenticate.empty() ? 2u : 1u);
    }
}

TEST_F(ScriptedPeerTest, TheFirstRequestGoesBareAndTheResendCarriesTheDigestHeaders)
{
    testsupport::TestHttpServer peer([](const testsupport::TestHttpServer::Request& request) {
        testsupport::TestHttpServer::Response response;
        // The missing header is how the peer tells the first request from the resend, so one
        // handler can play both the refusal and the answer.
        if (request.header("authorization").empty()) {
            response.status = 401;
            // The challenge is awkward on purpose of the check: it offers two qop values, of which
            // auth-int must be chosen, and its nonce contains an equals sign that a split at "="
            // would cut.
            response.headers.emplace_back("WWW-Authenticate",
                "Digest realm=\"game\", qop=\"auth,auth-int\", nonce=\"a=b\", opaque=\"op\"");
        } else
            response.body = "{}";
        return response;
    });
    StartParams::RestUrl(peer.url("/"));
    // The secret goes into the response hash, so it has to be stored before the resend is signed.
    UserSecrets::Set("-5", "secret");
    Server client("-5", "token");
    bool done = false;
    client.put(Server::PUT_USER_DATA, [&done](const json&) { done = true; }, nullptr, "", "", "", {{"lives", 2}});
    ASSERT_TRUE(pollUntil([&done] { return done; }));
    const auto requests = peer.requests();
    ASSERT_EQ(requests.size(), 2u);
    // Until it is challenged, the client gives away neither the token nor the other headers of the
    // game.
    for (const char* header : {"authorization", "platform", "accesstoken", "app-version"})
        EXPECT_TRUE(requests[0].header(header).empty()) << header;
    const std::string authorization = requests[1].header("authorization");
    EXPECT_EQ(requests[1].header("accesstoken"), "token");
    // The first use of a nonce counts as 1, written as eight hexadecimal digits and without
    // quotes.
    EXPECT_NE(authorization.find("qop=auth-int, nc=00000001"), std::string::npos) << authorization;
    EXPECT_NE(authorization.find("nonce=\"a=b\""), std::string::npos);
    EXPECT_NE(authorization.find("uri=\"/v0.3/user/-5/?format=json\""), std::string::npos);
    // The response covers the body under auth-int.
    const auto field = [&authorization](const std::string& name) {
        // Skips the name, the equals sign and the opening quote: for "response" that is 8 + 2 = 10
        // characters. It suits quoted fields; qop and nc have no quotes and are searched for as
        // text above.
        const auto at = authorization.find(name + "=\"") + name.size() + 2;
        return authorization.substr(at, authorization.find('"', at) - at);
    };
    // User, realm and secret; the realm "game" comes from the peer's challenge.
    const std::string ha1 = HTTPDigestMobile::Md5Hex("-5:game:secret");
    // Under auth-int the second hash includes the hash of the body, so a body changed on the way
    // would no longer match. The path is hashed with its query.
    const std::string ha2 = HTTPDigestMobile::Md5Hex("PUT:/v0.3/user/-5/?format=json:" +
        HTTPDigestMobile::Md5Hex(requests[1].body));
    EXPECT_EQ(field("response"),
        HTTPDigestMobile::Md5Hex(ha1 + ":a=b:00000001:" + field("cnonce") + ":auth-int:" + ha2));
}

TEST_F(ScriptedPeerTest, UrlsOfTheProtocol)
{
    // Nothing is sent in this test: the host only has to show up at the front of the built
    // addresses.
    StartParams::RestUrl("https://host/");
    Server client("-9", "t");
    // The entries are evaluated in the order written, and that matters: the first user-data
    // address carries newSession=true and the second, from the same call, does not.
    const struct {
        std::string url;
        std::string expected;
    } cases[] = {
        {client.GetUrl(Server::GET_CONFIG, "", "", {}), "https://host/v0.3/config"},
        {client.GetUrl(Server::GET_USER_DATA, "", "", {}), "https://host/v0.3/user/-9/?format=json&newSession=true"},
        {client.GetUrl(Server::GET_USER_DATA, "", "", {}), "https://host/v0.3/user/-9/?format=json"},
        {client.GetUrl(Server::GET_HIGH_SCORES, "", "", {{"start", "1"}, {"end", "4"}, {"map_id", "1"}}),
            "https://host/v0.3/user/-9/highscores?format=json&startLevel=1&endLevel=4&mapId=1"},
        {client.GetUrl(Server::GET_SUB_LOCATION_PROGRESS, "", "", {{"map_id", "1"}}),
            "https://host/v0.3/user/-9/sublocation/1?format=json"},
        {client.PutUrl(Server::PUT_LEVEL_LOOSE, "", "3", "", {{"map_id", "1"}}),
            "https://host/v0.3/user/-9/levels/3/loss/?format=json&mapId=1"},
        {client.PutUrl(Server::PUT_UNLOCK_CHAPTER, "", "2", "", {}), "https://host/v0.3/user/-9/chapters/2?format=json"},
        {client.PutUrl(Server::PUT_ENABLE_GIFT, "", "a/b?c", "", {}),
            "https://host/v0.3/user/-9/gifts/a%2Fb%3Fc/enable/?format=json"},
        {client.PostUrl(Server::POST_GUEST_REGISTER, ""), "https://host/v0.3/user/register?format=json"},
        {client.DelUrl(Server::DEL_REQUESTS, "", "e1"), "https://host/v0.3/user/-9/requests/e1?format=json"},
        {client.DelUrl(Server::DEL_GIFTS, "", "../x"), "https://host/v0.3/user/-9/gifts/..%2Fx?format=json"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.url, c.expected);
    // Two dots contain nothing to escape, yet as a segment of their own they would climb a level
    // in the path, so they become empty. "../x" above stays a single segment because its slash is
    // escaped.
    EXPECT_EQ(Server::PathSegment(".."), "");
}

// ---- The model's rules on answers ----

json UserAnswer(double level, double chapters, double timestamp = 1000)
{
    // The locale is given with its region so that a test can see it shortened to "en" while the
    // full form is kept beside it.
    return {{"properties", {{"userId", "-1"}, {"level", level}, {"unlockedLocations", chapters}, {"lives", 5},
                               {"locale", "en_GB"}, {"timestamp", timestamp}}}};
}

TEST_F(ScriptedPeerTest, ChaptersOpenByTheLevelsPassed)
{
    auto& model = *GameDates::getInstance();
    model.current_user_id = "-1";
    // Without the connection flag the answer is applied but starts no follow-up requests, so each
    // case can be checked right after the call.
    model.server_connection = false;
    const struct {
        // Levels 15 and 30 open the second and third chapter, and 16 opens nothing more. The end
        // is different: at 180 twelve chapters stay twelve, and the thirteenth opens at 181.
        double level, chapters, expected;
    } cases[] = {{0, 1, 1}, {15, 1, 2}, {16, 1, 2}, {30, 1, 3}, {180, 12, 12}, {181, 12, 13}};
    for (const auto& c : cases) {
        model.onGameDataLoaded(UserAnswer(c.level, c.chapters));
        EXPECT_EQ(model.user->unlocked_locations, c.expected) << c.level << " " << c.chapters;
    }
    EXPECT_EQ(*model.user->locale, "en");
    EXPECT_EQ(model.user->real_locale, "en_GB");
}

TEST_F(ScriptedPeerTest, AReloadedUserKeepsItsScoresAndTheLivesClockRunsFromTheAnswer)
{
    auto& model = *GameDates::getInstance();
    model.current_user_id = "-1";
    model.server_connection = false;
    model.onGameDataLoaded(UserAnswer(2, 1));
    // Two results and the empty slot at the end; these are what must still be there after the
    // second answer.
    model.user->SetScores({{10, 1}, {20, 2}, {0, 0}});
    // The program has been running a while when the next answer comes; its follow-up
    // requests go to a port nobody answers on.
    std::this_thread::sleep_for(std::chrono::milliseconds(1600));
    // A user built from an answer alone has no scores, and reading them throws. That is why the
    // model has to carry the old list over to the new user.
    const auto fresh = User::FromProperties(UserAnswer(2, 1, 5000)["properties"]);
    try {
        (void)fresh->scores();
        ADD_FAILURE() << "scores read before they were set";
    } catch (const FatalErrorException& error) {
        // rfind with position 0 finds the text only at the very start, so this checks how the
        // message begins.
        EXPECT_EQ(std::string(error.what()).rfind("[SendUserScoresLog] = ", 0), 0u) << error.what();
        EXPECT_NE(std::string(error.what()).find("value set!;"), std::string::npos);
    }
    StartParams::RestUrl("https://127.0.0.1:9/");
    model.server = std::make_shared<Server>("-1", "");
    // Now the answer does start its follow-up requests. They fail against the closed port, so they
    // cannot supply the scores checked below.
    model.server_connection = true;
    model.onGameDataLoaded(UserAnswer(2, 1, 5000));
    // Between the user answer and the scores answer the map still reads the held results.
    ASSERT_EQ(model.user->scores().size(), 3u);
    EXPECT_EQ(model.user->scores()[1].score, 20);
    // Exactly the answer's timestamp although 1.6 seconds have passed since the test began: the
    // clock counts from the answer, not from the start of the program.
    EXPECT_EQ(model.LivesClock(), 5000);
    // The failing follow-ups still report to the model, so the test stays until its step counter
    // is back at 0 or has reached the 8 steps of a load.
    ASSERT_TRUE(pollUntil([&model] { return model.process_done == 0 || model.process_done >= 8; }, 10));
}

TEST_F(ScriptedPeerTest, TheProductsAnswerAndItsMirrorGiveTheSameCatalogue)
{
    auto& model = *GameDates::getInstance();
    model.current_user_id = "-2";
    const auto price = [](const json& amount, const char* currency) {
        // Wraps one price the way the protocol nests it. The amount is passed as JSON because the
        // catalogue below has both text such as "10.00" and plain numbers.
        return json{{"properties", json::array({{{"properties", {{"amount", amount}, {"currency", currency}}}}})}};
    };
    // The first package is on sale: its discount must survive the mirror, or an offline shop loses its badge.
    json discounted = price("10.00", "USD");
    // Added to the first package alone, so the second one shows that a missing discount stays
    // missing and does not turn into zero.
    discounted["properties"][0]["properties"]["discounts"] = {
        {"properties", json::array({{{"properties", {{"percentage", 20}}}}})}};
    const json answer = {{"properties", json::array({
        {{"properties", {{"type", "package"}, {"productId", "gold_pack_55"}, {"prices", discounted},
                            {"properties", {{"coins", 0}, {"crystals", 55}}}}}},
        {{"properties", {{"type", "package"}, {"productId", "coins_pack_20"}, {"prices", price(0.99, "USD")},
                            {"properties", {{"coins", 20}, {"crystals", 7}}}}}},
        {{"properties", {{"type", "lives"}, {"productId", "full_set_of_lives"}, {"prices", price(45, "gems")},
                            {"properties", {{"lives", 8}}}}}},
        {{"properties", {{"type", "hat"}, {"productId", "x"}}}},
        {{"properties", {{"type", "orb"}, {"productId", "rake"}, {"prices", price(30, "crystals")},
                            {"properties", {{"open_level", 31}, {"value", 3}}}}}},
    })}};
    model.onProductsAvailable(answer);
    // The first pass checks what the answer produced; the model is then filled again from the
    // device's record, and the second pass asks the same of that.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "answer" : "mirror");
        // The product of type "hat" is of no known kind and is left out without disturbing the
        // ones around it.
        ASSERT_EQ(model.packages.size(), 2u);
        // Trailing zeros are dropped from a price: "10.00" becomes "10", while 0.99 stays as it
        // is.
        EXPECT_EQ(model.packages[0].price, "10");
        // This package has 0 coins and 55 crystals, so the crystals count. The next has 20 coins
        // and 7 crystals, and there the coins do.
        EXPECT_EQ(model.packages[0].amount, 55);
        EXPECT_EQ(model.packages[1].amount, 20);
        EXPECT_EQ(model.packages[1].price, "0.99");
        EXPECT_EQ(model.packages[0].discount, std::optional<std::string>("20"));
        EXPECT_FALSE(model.packages[1].discount.has_value());
        // The protocol's currency names are translated for the shop: "gems" becomes "coins" here,
        // and "crystals" becomes "currency" for the booster.
        EXPECT_EQ(model.life_packages.at(0).currency, "coins");
        EXPECT_EQ(model.boosters.at(0).open_level, 31);
        EXPECT_EQ(model.boosters.at(0).currency, "currency");
        // Reads the catalogue back from the device's record for the second pass; a field lost in
        // writing or reading it fails there under the trace "mirror".
        model.getProductsAvailableFromSO();
    }
}

} // namespace
