// The console's test commands against the real social-network stand-in and collector
// programs on 127.0.0.1.
#include "Common/GameOptions/MenuParameters.h"
#include "Common/GameOptions/StartParams.h"
#include "Controllers/PlatformUtility.h"
#include "Model/GameDates.h"
#include "Server/extensions/CollectorLink.h"
#include "Server/facebook/FacebookMobile.h"
#include "Server/facebook/SocialExtensionHttps.h"
#include "Server/kontagent/KontagentMobile.h"
#include "ZestrelConsole/Console.h"
#include "ZestrelConsole/commands/KontagentCommands.h"
#include "ZestrelConsole/commands/OpenGraphCommands.h"
#include "ZestrelGame.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/storage/StorageDirectories.h"
#include "support/PollUntil.h"

#include "CollectorProcess.h"
#include "SocialProcess.h"

#include <gtest/gtest.h>

#include <filesystem>

using nlohmann::json;
using testsupport::pollUntil;

namespace {

// Whatever the shape of an answer, no access token shows whole in the console.
TEST(ConsoleTokenMaskTest, EveryTokenInAnAnswerIsMaskedNestedOnesToo)
{
    // Twenty-five characters long, so the masked form checked below, its first six characters and
    // three dots, cannot contain the whole of it.
    const std::string token = "EAAsecret0123456789abcdef";
    // The token sits under both key names, directly in an object, inside objects within an array,
    // in an array within an array, and three objects deep beside a harmless field.
    const nlohmann::json answers[] = {
        {{"access_token", token}},
        {{"data", {{"token", token}}}},
        {{"data", nlohmann::json::array({{{"id", "1"}}, {{"auth", {{"access_token", token}}}}})}},
        nlohmann::json::array({nlohmann::json::array({{{"token", token}}})}),
        {{"paging", {{"next", {{"params", {{"access_token", token}, {"after", "9"}}}}}}}},
    };
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.dump());
        const std::string shown = OpenGraphCommands::ShownJson(answer);
        EXPECT_EQ(shown.find(token), std::string::npos) << shown;
        // An answer that simply lost its token would pass the check above. This one also demands
        // the shortened form, so a reader can still see that a token was there.
        EXPECT_NE(shown.find("EAAsec..."), std::string::npos) << shown;
    }
    // What is not a token stays as it is.
    EXPECT_EQ(OpenGraphCommands::ShownJson({{"after", "9"}}), R"({"after":"9"})");
}

class ConsoleGraphTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        social = std::make_unique<servertest::SocialProcess>("console-" + name);
        social->Start();
        annId = social->AddAccount("ann", "pw-ann-1", "Ann");
    }

    // A client signed in as ann; false when the login did not come through.
    bool SignIn()
    {
        // Name and password must match the account added in SetUp, or the login cannot succeed.
        extension = SocialExtensionHttps::Create({social->Url(), social->CertificatePath(), "ann", "pw-ann-1"});
        // Subscribed before authenticate, so that the login's notification cannot be missed.
        extension->subscribe([this](const SocialNotification& n) { seen.push_back(n.type); });
        extension->init("console-test", "");
        extension->authenticate(FacebookMobile::PERMISSIONS);
        // A timeout ends the expression before front() is called on an empty list. Only the first
        // notification counts: if another type comes before LOGGED_IN, the result is false.
        return pollUntil([this] { return !seen.empty(); }, 20) && seen.front() == SocialNotification::LOGGED_IN;
    }
    // The returned commands write into this fixture's alerts through a captured pointer, so they
    // must not outlive the test.
    std::unique_ptr<OpenGraphCommands> Commands(std::shared_ptr<SocialExtension> client)
    {
        return std::make_unique<OpenGraphCommands>(
            nullptr, std::move(client), true, [this](const std::string& m) { alerts.push_back(m); }, true);
    }

    std::unique_ptr<servertest::SocialProcess> social;
    std::string annId;
    std::shared_ptr<SocialExtensionHttps> extension;
    std::vector<std::string> seen;
    std::vector<std::string> alerts;
};

// A typed query goes out with the token and its one field; the stand-in's answer shows as
// JSON; the token is never shown whole; a refused path shows the failure.
TEST_F(ConsoleGraphTest, TheStandInsAnswerShowsAsAnAlertWithTheTokenMasked)
{
    ASSERT_TRUE(SignIn());
    const std::string token = extension->accessToken();
    // An empty token would be found at position 0 of every string, and the searches for it below
    // would mean nothing.
    ASSERT_GT(token.size(), 8u);
    auto commands = Commands(extension);

    commands->customOpenGraphRequest("me?fields=id,first_name", "GET");
    ASSERT_TRUE(pollUntil([this] { return !alerts.empty(); }, 20));
    // The first alert has to be pure JSON. A failure message in its place makes parse throw and
    // ends the test here.
    const json answer = json::parse(alerts.front());
    EXPECT_EQ(answer.value("id", ""), annId);
    EXPECT_EQ(answer.value("first_name", ""), "Ann");
    EXPECT_EQ(Console::logString().find(token), std::string::npos) << "the log holds the whole token";
    EXPECT_NE(Console::logString().find("graph GET \"me\""), std::string::npos);

    // A bare path asks without suppressing the status: the stand-in refuses it.
    commands->customOpenGraphRequest("no/such/path", "GET");
    ASSERT_TRUE(pollUntil([this] { return alerts.size() == 2; }, 20));
    // rfind with position 0 is a starts-with test: the alert opens with the notification's type,
    // and details may follow.
    EXPECT_EQ(alerts[1].rfind(SocialNotification::REQUEST_FAILED, 0), 0u) << alerts[1];
    for (const auto& alert : alerts)
        EXPECT_EQ(alert.find(token), std::string::npos) << alert;

    // Once the screen is left, the client's answers reach it no more.
    commands->dispose();
    // The fixture's own subscription from SignIn outlives dispose, so growth of seen proves that
    // the answer arrived. Without that signal, an unchanged count of alerts could just mean that
    // the answer was still on its way.
    const std::size_t before = seen.size();
    extension->graphRequest("me", "GET", json::object());
    ASSERT_TRUE(pollUntil([&] { return seen.size() > before; }, 20));
    EXPECT_EQ(alerts.size(), 2u);
}

// Without the stand-in the screen says so: no client configured, or one that gets no answer.
TEST_F(ConsoleGraphTest, AMissingStandInIsReportedOnScreen)
{
    // With no address configured the alert is raised during the call itself, which is why it is
    // checked without polling.
    auto unconfigured = Commands(SocialExtensionHttps::Create({"", "", "", ""}));
    unconfigured->customOpenGraphRequest("me", "GET");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].rfind(OpenGraphCommands::GRAPH_ERROR_ALERT, 0), 0u);
    EXPECT_NE(alerts[0].find("ZESTREL_SOCIAL_URL"), std::string::npos);

    const std::string url = social->Url();
    social->Stop();
    auto gone = Commands(SocialExtensionHttps::Create({url, social->CertificatePath(), "ann", "pw-ann-1"}));
    gone->customOpenGraphRequest("me", "GET");
    // The alert of the unconfigured client is still in the list, so the failure of this one is the
    // second entry.
    ASSERT_TRUE(pollUntil([this] { return alerts.size() == 2; }, 30));
    EXPECT_EQ(alerts[1], std::string(SocialNotification::REQUEST_FAILED) + "\nno answer");
}

// Both analytics tests reach the collector through the platform's own sender.
TEST(ConsoleAnalyticsTest, TheTestEventAndRevenueAreStoredByTheCollector)
{
    const std::string folder = std::string(ZESTREL_TEST_OUTPUT_DIR) + "/console-analytics";
    // Clears what an earlier run stored before the folder becomes the application's storage, so
    // the test starts from an empty one.
    std::filesystem::remove_all(folder);
    engine::StorageDirectories::setApplicationStorageDirectory(folder);
    servertest::CollectorProcess collector("console-analytics", "sqlite");
    collector.Start();
    auto client = engine::HttpClient::create();
    // The client has to accept the collector's own certificate before the link is built on it.
    client->setCertificateAuthorities(collector.CertificatePath());
    CollectorLink::SetShared(CollectorLink::Create(collector.Url(), client));
    ZestrelGame::ResetForTests();
    ZestrelGame::SetIsMobile(true);
    PlatformUtility::SetOSString(engine::DeviceProfile::current().osString());
    StartParams::Init({});
    ZestrelGame::Slots().kontagent = std::make_shared<KontagentMobile>(false);

    std::vector<std::string> alerts;
    KontagentCommands commands([&alerts](const std::string& m) { alerts.push_back(m); });
    commands.customEvent();
    commands.revenueTracking();
    // One SENT for each command, already there when the calls return. It says nothing about
    // delivery, which is why the link's pending count is polled next and the collector's events
    // are read only after it reaches zero.
    EXPECT_EQ(alerts, std::vector<std::string>(2, KontagentCommands::SENT));
    ASSERT_TRUE(pollUntil([] { return CollectorLink::Shared()->Pending() == 0; }, 20));

    std::vector<json> ours;
    // The collector may hold other events too, so the two under test are picked by name, in the
    // order they are listed.
    for (const json& event : collector.Events())
        if (event["n"] == KontagentCommands::EVENT_NAME || event["n"] == "revenueTracking")
            ours.push_back(event);
    ASSERT_EQ(ours.size(), 2u) << collector.Events().dump(1);
    EXPECT_EQ(ours[0]["n"], KontagentCommands::EVENT_NAME);
    // A missing key would read as null, which does not equal an empty string, so each of these
    // must be present and empty.
    for (const char* key : {"st1", "st2", "st3", "l", "v"})
        EXPECT_EQ(ours[0][key], "") << key;
    // The amount is stored as text; the number 100 would not compare equal.
    EXPECT_EQ(ours[1]["v"], "100");
    // The link, the game's state and the storage directory are shared by the whole process, so
    // they are put back for the tests that follow.
    CollectorLink::SetShared(nullptr);
    ZestrelGame::ResetForTests();
    engine::StorageDirectories::setApplicationStorageDirectory({});
}

} // namespace
