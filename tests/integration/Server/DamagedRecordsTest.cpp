// A device whose records were damaged between two runs: the next start keeps every damaged
// file aside, and the player's progress comes back from an earlier copy or from the server.
#include "Common/Constants/ExitLevelReason.h"
#include "Common/GameOptions/DeviceData.h"
#include "Common/GameOptions/ExitLevelParams/ExitLevelParams.h"
#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Controllers/GameFlow.h"
#include "Common/GameOptions/StartParams.h"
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
#include "engine/storage/DeviceRecords.h"
#include "engine/storage/FileCalls.h"
#include "engine/storage/StorageDirectories.h"
#include "support/PollUntil.h"
#include "support/RecordDamage.h"

#include "ServerProcess.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>

using nlohmann::json;
using testsupport::DamagedFile;
using testsupport::pollUntil;
using testsupport::RecordDamage;

namespace fs = std::filesystem;

namespace {

// Fixture for a mobile guest with a storage folder and a server of his own. The tests write good
// records, spoil a file for the length of a DamagedFile's scope, let the game load or sync, and
// check both the outcome and that the damaged file was kept.
class DamagedRecordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        const fs::path folder = fs::path(ZESTREL_TEST_OUTPUT_DIR) / "damaged-records" / name;
        // The folder is emptied and set before the game is reset, so no record of an earlier run
        // is read as this player's.
        fs::remove_all(folder);
        engine::StorageDirectories::setApplicationStorageDirectory(folder);
        ZestrelGame::ResetForTests();
        ZestrelGame::SetIsMobile(true);
        StartParams::Init({});
        // These statics outlive a test. The challenge, for one, was issued by the server of the
        // test before, and this test's server is a new process.
        HTTPDigestMobile::StoredChallenge().clear();
        Server::user_data_retrieved_once() = false;
        GameDates::getInstance()->user.reset();
        GameDates::getInstance()->device_registered = true;
        server = std::make_unique<servertest::ServerProcess>("damaged-" + name, "sqlite");
        server->Start();
        StartParams::RestUrl(server->Url());
        // The game's own requests use the shared client, so that is the one that must accept this
        // server's certificate.
        engine::HttpClient::shared()->setCertificateAuthorities(server->CertificatePath());
    }
    void TearDown() override
    {
        // Answers still on their way would otherwise come in after the game was reset. The server
        // is still up here, as members are destroyed after TearDown.
        pollUntil([] { return engine::HttpClient::pendingEverywhere() == 0; }, 15);
        ZestrelGame::ResetForTests();
        engine::StorageDirectories::setApplicationStorageDirectory({});
    }

    // A first start as a new guest, online; his id.
    std::string StartAsNewGuest()
    {
        auto& model = *GameDates::getInstance();
        bool loaded = false;
        // The callback refers to a local variable, so it is taken off again before the function
        // returns. Only a ratio of exactly 1.0 counts as loaded.
        model.CallbackOnProgress([&loaded](double ratio) { loaded = ratio == 1.0; });
        model.init(true);
        EXPECT_TRUE(pollUntil([&loaded] { return loaded; }, 15));
        model.CallbackOnProgress(nullptr);
        // Loading ends before all requests do; waiting for the rest keeps late answers from
        // changing the records once a test has begun to work on them.
        EXPECT_TRUE(pollUntil([] { return engine::HttpClient::pendingEverywhere() == 0; }, 15));
        return model.user ? model.user->user_id : std::string();
    }
    static void GoOffline()
    {
        // The server keeps running; offline is only what this monitor reports, because its address
        // is not the server's. It goes into the slot once it has noticed, so the game does not see
        // it while it still says connected.
        auto monitor = std::make_shared<NetStatusMonitor>("http://127.0.0.1:9/");
        ASSERT_TRUE(pollUntil([&monitor] { return !monitor->isConnected(); }, 10));
        ZestrelGame::Slots().netStatusMonitor = monitor;
    }
    // With no monitor in the slot the game counts as online, which is also the state each test
    // starts in.
    static void GoOnline() { ZestrelGame::Slots().netStatusMonitor.reset(); }
    static fs::path FileOf(const std::string& record) { return engine::DeviceRecords::forApplication().fileFor(record); }
    // The store keeps one earlier copy beside a record's file, and a new write turns the old file
    // into that copy. The tests rely on this to decide what there is to fall back on.
    static fs::path PreviousOf(const std::string& record)
    {
        return engine::DeviceRecords::forApplication().previousFileFor(record);
    }
    // A missing file reads as an empty string, the same as an empty one.
    static std::string Slurp(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // The damages of every record, and those of its own fields' types.
    static std::vector<RecordDamage> DamagesOf(const std::string& record, std::vector<RecordDamage> wrongTypes)
    {
        // The general damages are made from the file as it is now, so the record must already have
        // been written. The wrong types come after them: valid JSON in which a field is not of the
        // kind the game expects.
        auto damages = testsupport::RecordDamages(Slurp(FileOf(record)));
        damages.insert(damages.end(), wrongTypes.begin(), wrongTypes.end());
        return damages;
    }
    // Asks the server directly with the guest's own secret, past the game's model and records, so
    // it shows what really arrived.
    json Stored(const std::string& id, const std::string& rest = "?format=json")
    {
        servertest::DigestClient client(*server, id, UserSecrets::Get(id));
        return client.Send("GET", "/v0.3/user/" + id + "/" + rest).body["properties"];
    }

    std::unique_ptr<servertest::ServerProcess> server;
};

void ExpectProgress(const std::shared_ptr<User>& user, int level, int gold, int coins)
{
    // ASSERT leaves just this function, which is enough to keep a missing user from being
    // dereferenced below.
    ASSERT_TRUE(user);
    EXPECT_EQ(user->level, level);
    EXPECT_EQ(user->currency, gold);
    EXPECT_EQ(user->coins, coins);
}

} // namespace

TEST_F(DamagedRecordsTest, ThePlayersRecordComesBackFromItsEarlierCopyOrFromTheServer)
{
    const std::string id = StartAsNewGuest();
    auto& model = *GameDates::getInstance();
    const std::string record = DeviceData::USER_INFO_SHARED_OBJECT + id;
    // The gold is saved to the server first and waited for, since the online rounds can get it
    // back from nowhere else.
    model.user->currency = 42;
    model.saveMoney();
    ASSERT_TRUE(pollUntil([&] { return Stored(id)["ingameMoney"] == 42; }, 10));
    const auto damages = DamagesOf(record, {{"properties a string", R"({"object":{"properties":"level 7"}})"},
                                               {"properties an array", R"({"object":{"properties":[7,42,1234]}})"}});
    // Offline, the earlier copy must bring the progress back; online that copy is removed, which
    // leaves the server as the source.
    for (const bool online : {false, true})
        for (const RecordDamage& damage : damages) {
            SCOPED_TRACE(damage.name + (online ? ", online, no earlier copy" : ", offline"));
            // Set anew each round, because the load of the round before replaced the user.
            model.user->level = 7;
            model.user->currency = 42;
            model.user->coins = 1234;
            model.setUserData();
            // A second write with one more change, so that the first, with level 7, 42 gold and
            // 1234 coins, becomes the earlier copy.
            model.setUserData({{{"name", "lives"}, {"value", 4}}});
            if (online)
                fs::remove(PreviousOf(record));
            else
                GoOffline();
            {
                const DamagedFile damaged(damage, FileOf(record));
                // Cleared so that the wait below can only be ended by a user that was loaded after
                // the damage.
                model.user.reset();
                model.LoadMainData(id);
                ASSERT_TRUE(pollUntil([&model] { return model.user != nullptr; }, 15));
                // Level and coins are compared with what the server holds, not with the 7 and 1234
                // set above; of this round's three values only the gold was saved there
                // beforehand.
                if (online)
                    ExpectProgress(model.user, Stored(id)["level"].get<int>(), 42, Stored(id)["ingameCoins"].get<int>());
                else
                    ExpectProgress(model.user, 7, 42, 1234);
                EXPECT_TRUE(damaged.Kept());
            }
            // What the damaged file held never became the previous copy.
            if (!online) {
                // Parsing with exceptions off gives a discarded value for broken text, which is no
                // object, so the check fails with the file's content instead of throwing.
                const json previous = json::parse(Slurp(PreviousOf(record)), nullptr, false);
                EXPECT_TRUE(previous.is_object() && previous["object"].is_object()) << Slurp(PreviousOf(record));
            }
            GoOnline();
            // The load's later steps answer into this player, not into the next round's.
            ASSERT_TRUE(pollUntil([] { return engine::HttpClient::pendingEverywhere() == 0; }, 15));
            // Files kept aside are removed after each round; otherwise the next one could take
            // them for its own.
            fs::remove_all(DamagedFile::KeptAside(FileOf(record)));
        }
}

TEST_F(DamagedRecordsTest, ADamagedGuestLinkStartsTheSameGuest)
{
    const std::string guest = StartAsNewGuest();
    const std::string record = DeviceData::IDS_LINK_SHARED_OBJECT;
    const json links = GuestLinkageHelper::Links();
    // A new guest has exactly one link; the helpers below change entry 0 and rely on it.
    ASSERT_EQ(links.size(), 1u);
    // Gives the text of a whole record with one field of the link set to a value of the wrong
    // type. It works on a copy, so links stays as it was.
    const auto link = [&links](const char* field, const json& value) {
        json changed = links;
        changed[0][field] = value;
        return json({{"object", {{"ids", changed}}}}).dump();
    };
    const auto damages = DamagesOf(record, {{"ids: [5]", R"({"object":{"ids":[5]}})"},
                                               {"guest_id: 5", link("guest_id", 5)},
                                               {"registered: \"yes\"", link("registered", "yes")}});
    // Runs the start of a guest session and returns the id it settles on; an empty string means
    // that none came within the time.
    const auto startAsGuest = [] {
        std::string started;
        GuestSync::Create()->onStart(true, [&started](const std::string& id) { started = id; });
        EXPECT_TRUE(pollUntil([&started] { return !started.empty(); }, 15));
        return started;
    };
    // With the link's earlier copy, and without one: then his records on the device tell.
    for (const bool earlierCopy : {true, false})
        for (const RecordDamage& damage : damages) {
            SCOPED_TRACE(damage.name + (earlierCopy ? ", earlier copy kept" : ", no earlier copy"));
            json earlier = links;
            // The flag is turned round so that the two versions differ; a missing flag counts as
            // false and becomes true. After both stores the file holds the real link and the
            // earlier copy the changed one, with the same guest in each.
            earlier[0]["need_to_sync"] = !links[0].value("need_to_sync", false);
            GuestLinkageHelper::StoreLinks(earlier);
            GuestLinkageHelper::StoreLinks(links);
            if (!earlierCopy)
                fs::remove(PreviousOf(record));
            {
                const DamagedFile damaged(damage, FileOf(record));
                // The same guest must start and still count as registered; getting the id alone
                // back would not be enough.
                EXPECT_EQ(startAsGuest(), guest);
                EXPECT_TRUE(GuestLinkageHelper::IsGuestRegistered(guest));
                EXPECT_TRUE(damaged.Kept());
            }
            fs::remove_all(DamagedFile::KeptAside(FileOf(record)));
        }

    // Two guests' records and no copy of the link: whose they were is not guessed.
    DeviceData::setObject(DeviceData::USER_INFO_SHARED_OBJECT + std::string("-2222"), {{"properties", json::object()}});
    // Written again so that there is a good file to damage, after which its earlier copy is taken
    // away as well.
    GuestLinkageHelper::StoreLinks(links);
    fs::remove(PreviousOf(record));
    const DamagedFile damaged(damages[0], FileOf(record));
    const std::string started = startAsGuest();
    // Neither of the two known guests may be picked. The wait in startAsGuest also requires that
    // some id is given, so another guest must start.
    EXPECT_NE(started, guest);
    EXPECT_NE(started, "-2222");
    EXPECT_TRUE(damaged.Kept());
}

TEST_F(DamagedRecordsTest, TheOfflineQueueStaysUntilWhatItHoldsIsSent)
{
    const std::string id = StartAsNewGuest();
    const std::string record = OfflineSync::RecordName(id);
    // Queues a win as the game does offline. Level 2, for example, becomes a PUT with score 200
    // and one star to that level's win address.
    const auto queueWin = [&id](int level) {
        OfflineSync::collectOfflineRequest(id, "/v0.3/user/" + id + "/levels/" + std::to_string(level) +
            "/win/?format=json", "PUT", {{"score", 100 * level}, {"earned", 1}});
    };
    // One win is queued ahead of the loop only so that the record exists for DamagesOf to read.
    queueWin(1);
    const auto damages = DamagesOf(record, {{"chunks: [1,2]", R"({"object":{"chunks":[1,2]}})"}});
    const auto& queue = GameDates::getInstance()->OfflineQueue();
    ASSERT_TRUE(queue);
    queue->current_user = id;
    // Each round takes two levels of its own, 1 and 2, then 3 and 4, so the server reaching this
    // round's level is not the work of an earlier one.
    int level = 1;
    for (const RecordDamage& damage : damages) {
        SCOPED_TRACE(damage.name);
        // Removes what the round before left, such as the two wins still queued after an
        // unreadable file.
        DeviceData::deleteObject(record);
        // The earlier copy holds the first win; the damage takes the file with both.
        queueWin(level);
        // This write turns the queue with one win into the earlier copy and leaves the file with
        // both.
        queueWin(level + 1);
        {
            const DamagedFile damaged(damage, FileOf(record));
            // The sync starts and ends while the damage is in place, so both its read at the start
            // and its tidying up at the end meet the damaged file.
            queue->trySync();
            ASSERT_TRUE(pollUntil([&queue] { return !queue->Syncing(); }, 15));
            EXPECT_TRUE(damaged.Kept()) << "the queue is gone";
        }
        // An unreadable queue waits for a run that can read it; the rest send their earlier copy.
        if (!damage.Unreadable()) {
            // Only the first win was in the earlier copy, so the server need reach no more than
            // that level. An absent record and one without chunks both count as an empty queue.
            const json left = DeviceData::getObject(record);
            EXPECT_TRUE(left.is_null() || left["chunks"].empty()) << left.dump();
            EXPECT_TRUE(pollUntil([&] { return Stored(id)["level"] >= level; }, 10)) << "the earlier copy's win was sent";
        } else
            EXPECT_EQ(DeviceData::getObject(record)["chunks"][0]["properties"].size(), 2u) << "both wins still queued";
        fs::remove_all(DamagedFile::KeptAside(FileOf(record)));
        level += 2;
    }
}

TEST_F(DamagedRecordsTest, TheServersAnswerRemovesOnlyTheChunkItWasFor)
{
    const std::string id = StartAsNewGuest();
    const std::string record = OfflineSync::RecordName(id);
    // One queued request in the form the queue's record holds it, so that the test can write whole
    // chunks by hand.
    const auto win = [&id](int level) {
        return json({{"class", {"request"}},
            {"properties", {{"uri", "/v0.3/user/" + id + "/levels/" + std::to_string(level) + "/win/?format=json"},
                               {"method", "PUT"}, {"data", {{"score", 100 * level}, {"earned", 1}}}}}});
    };
    const auto& queue = GameDates::getInstance()->OfflineQueue();
    ASSERT_TRUE(queue);
    queue->current_user = id;
    DeviceData::setObject(record, {{"chunks", {{{"class", {"request", "collection"}}, {"id", "a1"},
                                                {"properties", {win(1), win(2)}}}}}});
    queue->trySync();
    // The chunk a1 has been sent and its answer not yet handled; the test counts on that until the
    // changed queue is stored below.
    ASSERT_TRUE(queue->Syncing());
    // While the chunk is on its way, the queue on the device holds an older chunk that was
    // never sent, before it (as a queue that came back from an older copy does).
    json chunks = DeviceData::getObject(record)["chunks"];
    // json::array is spelled out because a brace list with one JSON value in it may be taken for
    // that value instead of a list of one.
    const json older = {{"class", {"request", "collection"}}, {"id", "b2"}, {"properties", json::array({win(3)})}};
    // Put in front of a1, so that removing the first chunk, instead of the one that was answered,
    // would lose b2 unsent.
    chunks.insert(chunks.begin(), older);
    DeviceData::setObject(record, {{"chunks", chunks}});
    // The answer takes the chunk it was for; the older one is sent next, and the win with it.
    EXPECT_TRUE(pollUntil([&] {
        const json left = DeviceData::getObject(record);
        return !queue->Syncing() && (left.is_null() || left["chunks"].empty());
    }, 20)) << DeviceData::getObject(record).dump();
    // Only b2 holds the win of level 3, so reaching that level proves that it was sent; a1 alone
    // leads no further than level 2.
    EXPECT_TRUE(pollUntil([&] { return Stored(id)["level"] >= 3; }, 10)) << Stored(id).dump();
}

TEST_F(DamagedRecordsTest, TheOfflineQueueIsRemovedOnlyWhenItWasReadWhole)
{
    const std::string id = StartAsNewGuest();
    const std::string record = OfflineSync::RecordName(id);
    const auto& queue = GameDates::getInstance()->OfflineQueue();
    ASSERT_TRUE(queue);
    queue->current_user = id;
    // A queue whose file cannot be read when the answer comes, and whose previous copy is an
    // empty queue: it may hold writes still, so it stays.
    for (const RecordDamage& damage : testsupport::RecordDamages("")) {
        if (!damage.Unreadable())
            continue;
        SCOPED_TRACE(damage.name);
        OfflineSync::collectOfflineRequest(id, "/v0.3/user/" + id + "/levels/1/win/?format=json", "PUT",
            {{"score", 100}, {"earned", 1}});
        // The queue is read and sent while its file is still whole; the damage comes between the
        // request and its answer.
        queue->trySync();
        ASSERT_TRUE(queue->Syncing());
        const std::string sent = Slurp(FileOf(record));
        // An empty earlier copy is the trap: if the answer were applied to it, the queue would
        // look finished and the file would be removed. The temporary stream closes at the end of
        // the statement, so the text is on disk before the damage.
        std::ofstream(PreviousOf(record), std::ios::trunc) << R"({"object":{"chunks":[]}})";
        {
            const DamagedFile damaged(damage, FileOf(record));
            ASSERT_TRUE(pollUntil([&queue] { return !queue->Syncing(); }, 20));
            EXPECT_TRUE(damaged.Kept());
        }
        // Compared byte for byte after the damage has ended. The win stays queued though it was
        // sent once, since the queue could not be checked.
        EXPECT_EQ(Slurp(FileOf(record)), sent);
        DeviceData::deleteObject(record);
    }
}

TEST_F(DamagedRecordsTest, ALevelsRecordsCostOneWriteEach)
{
    // The disk work of the records: atomic writes (a temporary file renamed over its
    // record), previous copies written as files of their own, links, flushes and bytes.
    struct CountedCalls : engine::FileCalls {
        int writes = 0, previousWrites = 0, links = 0, fileFlushes = 0, folderFlushes = 0;
        std::size_t bytes = 0;
        // Descriptors that were opened as folders, kept so that fsync can tell a folder flush from
        // a file flush.
        std::set<int> folders;
        // Paths made by link, so that rename can tell a name moved into place from newly written
        // content.
        std::set<std::string> linked;
        int open(const char* path, int flags, mode_t mode) override
        {
            const int fd = FileCalls::open(path, flags, mode);
            if (fd >= 0 && (flags & O_DIRECTORY))
                folders.insert(fd);
            return fd;
        }
        ssize_t write(int fd, const void* data, std::size_t size) override
        {
            const ssize_t n = FileCalls::write(fd, data, size);
            // A failed write returns -1, which would become a huge number as size_t, so only
            // positive results are added.
            bytes += n > 0 ? static_cast<std::size_t>(n) : 0;
            return n;
        }
        // The conditional picks which counter goes up, then the comma hands on to the real call
        // and returns its result.
        int fsync(int fd) override { return ++(folders.count(fd) ? folderFlushes : fileFlushes), FileCalls::fsync(fd); }
        // The system reuses descriptor numbers, so a closed folder must be forgotten, or the next
        // file with its number would be counted as a folder.
        int close(int fd) override { return folders.erase(fd), FileCalls::close(fd); }
        int link(const char* from, const char* to) override { return ++links, linked.insert(to), FileCalls::link(from, to); }
        int rename(const char* from, const char* to) override
        {
            // A renamed link is left out, as no content was written for it. Of the others, a
            // target ending in ".prev" is an earlier copy written out in full, and the rest are
            // records replaced by their temporary file.
            if (!linked.count(from))
                ++(std::string(to).ends_with(".prev") ? previousWrites : writes);
            return FileCalls::rename(from, to);
        }
    };
    const std::string id = StartAsNewGuest();
    auto& model = *GameDates::getInstance();
    ZestrelGame::Slots().gamePlayParameters = std::make_shared<GamePlayParameters>();
    for (const bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        if (!online)
            GoOffline();
        // One above the player's level, so the offline round plays the level after the one won
        // online.
        const int level = static_cast<int>(model.user->level) + 1;
        const auto calls = std::make_shared<CountedCalls>();
        // Installed after the switch to offline and just before the level, so that the guest's
        // start is not counted.
        engine::FileCalls::install(calls);
        // One level, entered and won, as the level screen hands it over.
        model.enterLevel(level);
        ZestrelGame::GamePlayParametersInstance()->CurrentLevelNum(level);
        ZestrelGame::Slots().menuParameters = std::make_shared<MenuParameters>();
        auto record = std::make_shared<ExitLevelParams>();
        record->reason(ExitLevelReason::SUCCESS);
        record->score_earned(5000);
        record->stars_earned(3);
        GameFlow().ExitLevel(record, true);
        // Still within the counted stretch, because the answers to the win may write records too.
        // Only then are the usual file calls put back; the counters live on through the shared
        // pointer.
        EXPECT_TRUE(pollUntil([] { return engine::HttpClient::pendingEverywhere() == 0; }, 15));
        engine::FileCalls::install(nullptr);
        std::cout << "A level's records " << (online ? "online" : "offline") << ": " << calls->writes
                  << " atomic writes, " << calls->previousWrites << " previous copies written, " << calls->links
                  << " links, " << calls->fileFlushes << " file and " << calls->folderFlushes << " folder flushes, "
                  << calls->bytes << " bytes\n";
        EXPECT_GT(calls->writes, 0);
        EXPECT_EQ(calls->previousWrites, 0) << "the old file is the previous copy";
        EXPECT_GT(calls->links, 0);
        // One flush for each atomic write: the new file's content is flushed, while an earlier
        // copy made by a link has no content of its own to flush.
        EXPECT_EQ(calls->fileFlushes, calls->writes);
        GoOnline();
    }
}
