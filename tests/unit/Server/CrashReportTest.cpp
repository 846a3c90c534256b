// The crash reporter's own logic against a scripted crash service: what is stored, resent,
// removed and when the game leaves.
#include "Common/GameOptions/DeviceData.h"
#include "reporting/HockeyAppReport.h"
#include "engine/app/Lifecycle.h"
#include "engine/storage/StorageDirectories.h"
#include "support/PollUntil.h"
#include "support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

namespace {

using testsupport::TestHttpServer;

// Runs the reporter against a local HTTP server with scripted answers and judges it by the
// requests received, the list left in the device store and the exit asked of the lifecycle. A test
// fills the store if it needs to, scripts the server and then builds the reporter, in that order,
// because the reporter is given the server's port and starts resending stored reports as soon as
// it exists. Uploads finish in the background, so the tests poll for an effect before they check
// the rest.
class CrashReportTest : public ::testing::Test {
protected:
    // The folder is named after the running test and emptied first, so reports from an earlier run
    // are neither counted nor resent. The table test also calls this by hand between its cases.
    void SetUp() override
    {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        const std::string folder = std::string(ZESTREL_TEST_OUTPUT_DIR) + "/crash-report/" + name;
        std::filesystem::remove_all(folder);
        engine::StorageDirectories::setApplicationStorageDirectory(folder);
    }
    // A service answering each upload with the next status of the list (the last one after).
    void Answer(std::vector<int> statuses, int delayMs = 0)
    {
        server = std::make_unique<TestHttpServer>([this, statuses, delayMs](const TestHttpServer::Request&) {
            // The counter picks the status and stops at the last entry: with {200, 500}, requests
            // 0, 1 and 2 get 200, 500 and 500. The list needs at least one entry, since size() - 1
            // is the upper bound.
            const std::size_t index = std::min<std::size_t>(answered++, statuses.size() - 1);
            TestHttpServer::Response answer;
            answer.status = statuses[index];
            answer.delayMs = delayMs;
            return answer;
        });
    }
    std::unique_ptr<HockeyAppReport> Reporter()
    {
        auto reporter = std::make_unique<HockeyAppReport>("0123456789abcdef0123456789abcdef", lifecycle, "com.zestrel.game",
            "ZestrelLog", "1.2.3", 20, "http://127.0.0.1:" + std::to_string(server->port()));
        // Short enough that an answer delayed by 2000 ms counts as no answer.
        reporter->uploadTimeoutMilliseconds = 300;
        return reporter;
    }
    static std::vector<std::string> Stored()
    {
        const nlohmann::json record = DeviceData::getObject("ZestrelLog");
        return record.is_null() ? std::vector<std::string>() : record["crashModel"]["crashLogs"].get<std::vector<std::string>>();
    }
    static void Store(const std::vector<std::string>& logs)
    {
        DeviceData::setObject("ZestrelLog", {{"crashModel", {{"crashLogs", logs}}}});
    }

    std::shared_ptr<engine::Lifecycle> lifecycle = std::make_shared<engine::Lifecycle>();
    std::unique_ptr<TestHttpServer> server;
    std::atomic<std::size_t> answered{0};
};

TEST_F(CrashReportTest, AnUncaughtErrorIsUploadedAsOnePartAndTheGameLeavesAfterTheAnswer)
{
    Answer({201});
    auto reporter = Reporter();
    lifecycle->reportUncaughtError(std::make_exception_ptr(std::runtime_error("[Error] LevelFlow::OnUserMadeMove - after match no matches;l=3")));
    EXPECT_FALSE(lifecycle->exitRequested()) << "the game runs until the upload has its answer";
    ASSERT_TRUE(testsupport::pollUntil([&] { return lifecycle->exitRequested(); }));
    EXPECT_EQ(lifecycle->exitCode(), 1);
    const auto requests = server->requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& request = requests[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/api/2/apps/0123456789abcdef0123456789abcdef/crashes/upload");
    EXPECT_NE(request.body.find("name=\"log\"; filename=\"crash.log\""), std::string::npos) << request.body;
    EXPECT_NE(request.body.find("Content-Type: application/octet-stream"), std::string::npos);
    EXPECT_NE(request.body.find("Content-Transfer-Encoding: binary"), std::string::npos);
    EXPECT_NE(request.body.find("Package: com.zestrel.game\nVersion: 1.2.3\nOS: "), std::string::npos);
    EXPECT_NE(request.body.find("\n\n[Error] LevelFlow::OnUserMadeMove - after match no matches;l=3\nLog: "), std::string::npos);
    EXPECT_TRUE(Stored().empty());
}

// Only a 2xx answer means the service has a report; anything else keeps it for later.
TEST_F(CrashReportTest, ANewReportIsStoredUnlessTheServiceTookIt)
{
    const struct {
        const char* what;
        int status;
        int delayMs;
        bool stored;
    } cases[] = {{"taken", 200, 0, false}, {"server error", 500, 0, true}, {"not found", 404, 0, true},
        {"no answer in time", 200, 2000, true}};
    for (const auto& c : cases) {
        SetUp();
        // A lifecycle already asked to exit would satisfy the poll below at once, so each case
        // gets a new one.
        lifecycle = std::make_shared<engine::Lifecycle>();
        answered = 0;
        Answer({c.status}, c.delayMs);
        auto reporter = Reporter();
        reporter->submitCrashLog("boom", true);
        // All four cases wait for the exit, the failed uploads too: a refused or timed-out report
        // is stored and the game still leaves.
        ASSERT_TRUE(testsupport::pollUntil([&] { return lifecycle->exitRequested(); }, 10)) << c.what;
        EXPECT_EQ(Stored().size(), c.stored ? 1u : 0u) << c.what;
        server.reset();
    }
}

TEST_F(CrashReportTest, StoredReportsGoOutOneByOneAtStartAndAFailureKeepsTheRest)
{
    Store({"first", "second", "third"});
    Answer({200, 500});
    auto reporter = Reporter();
    ASSERT_TRUE(testsupport::pollUntil([&] { return answered >= 2; }));
    // Two answers are already counted; the extra wait gives an unwanted third request time to show
    // up.
    testsupport::pollFor(0.3);
    // The 200 removes "first"; the 500 leaves "second" in place ahead of "third".
    EXPECT_EQ(Stored(), std::vector<std::string>({"second", "third"}));
    ASSERT_EQ(server->requests().size(), 2u) << "no further resend after a refused one";
    // The blank line ends the part's headers, so the stored text follows directly, with no package
    // or version lines put in front of it again.
    EXPECT_NE(server->requests()[0].body.find("\r\n\r\nfirst\r\n"), std::string::npos) << "resent exactly as stored";
    EXPECT_FALSE(lifecycle->exitRequested()) << "resending never ends the game";
}

TEST_F(CrashReportTest, TheStoreKeepsTheNewestTwentyAndTwinTextsLeaveOneAtATime)
{
    CrashModel model("ZestrelLog", 20);
    for (int i = 1; i <= 21; ++i)
        model.addCrash("report " + std::to_string(i));
    // Twenty-one reports against a limit of 20 push out the oldest, "report 1".
    EXPECT_EQ(model.getCrashesSize(), 20);
    EXPECT_EQ(*model.getFirstCrash(), "report 2");
    // The model is still alive here, so the list reached the device store while adding, not on
    // destruction.
    EXPECT_EQ(Stored().back(), "report 21");
    CrashModel twins("Twins", 20);
    twins.addCrash("same");
    twins.addCrash("other");
    twins.addCrash("same");
    // Removal takes the first equal text: same, other, same becomes other, same.
    twins.removeCrash("same");
    EXPECT_EQ(twins.crashLogs(), std::vector<std::string>({"other", "same"}));
    twins.removeCrash("missing");
    EXPECT_EQ(twins.getCrashesSize(), 2);
}

TEST_F(CrashReportTest, AReportWithoutLeavingKeepsTheGameRunning)
{
    Answer({200});
    auto reporter = Reporter();
    reporter->submitCrashLog("a log line", false);
    ASSERT_TRUE(testsupport::pollUntil([&] { return answered >= 1; }));
    // The count rises before the answer goes out, so the reporter needs a moment more in which it
    // could ask for an exit.
    testsupport::pollFor(0.2);
    EXPECT_FALSE(lifecycle->exitRequested());
}

} // namespace
