// The desktop web window's social calls against the real social-network stand-in and game
// server on 127.0.0.1: the window plays the page's part, and the game's web bridge hears how
// a life, a request for lives, a story or an action went only from the stand-in's answer.
#include "Common/GameOptions/StartParams.h"
#include "Model/GameDates.h"
#include "Server/HTTPDigestMobile.h"
#include "Server/Server.h"
#include "Server/facebook/DesktopPageSocial.h"
#include "Server/facebook/FacebookWeb.h"
#include "Server/facebook/SocialExtensionHttps.h"
#include "ZestrelGame.h"
#include "engine/bridge/DesktopPageBridge.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/DeviceRecords.h"
#include "engine/storage/StorageDirectories.h"
#include "engine/timer/TimerScheduler.h"
#include "integration/shell/WebWindow.h"
#include "support/PollUntil.h"

#include "ServerProcess.h"
#include "SocialProcess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using nlohmann::json;
using testsupport::pollFor;
using testsupport::pollUntil;

namespace {

// The window's page, which also keeps what the page told the game's registered functions.
class RecordingPage : public engine::DesktopPageBridge {
public:
    void addCallback(const std::string& name, Function function) override
    {
        DesktopPageBridge::addCallback(name, [this, name, function](const json& arguments) {
            told.push_back({name, arguments});
            return function(arguments);
        });
    }
    // The answers to the game's app requests, oldest first.
    std::vector<json> RequestAnswers() const
    {
        std::vector<json> answers;
        for (const Call& call : told)
            if (call.function == FacebookWeb::APP_REQUEST_ANSWER)
                answers.push_back(call.arguments.at(0));
        return answers;
    }
    std::vector<Call> told;
};

bool IsError(const json& answer)
{
    return answer.contains("error") || answer.contains("error_code");
}

class DesktopPageSocialTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        engine::StorageDirectories::setApplicationStorageDirectory(
            std::string(ZESTREL_TEST_OUTPUT_DIR) + "/desktop-page-social/" + name);
        std::filesystem::remove_all(engine::StorageDirectories::applicationStorageDirectory());
        // The network's time limits run on a clock the test moves; nothing else moves it.
        engine::TimerScheduler::instance()->stopAll();
        engine::TimerScheduler::instance()->setTimeSource([this] { return now; });
        ZestrelGame::ResetForTests();
        ZestrelGame::SetIsMobile(false);
        StartParams::Init({});
        HTTPDigestMobile::StoredChallenge().clear();
        HTTPDigestMobile::NonceCount() = 0;
        Server::user_data_retrieved_once() = false;
        auto& model = *GameDates::getInstance();
        model.user.reset();
        model.friends.clear();
        model.fb_me.clear();
        model.in_game_friends.clear();
        model.not_in_game_friends.clear();
        model.process_done = 0;
        model.CallbackOnProgress(nullptr);

        social = std::make_unique<servertest::SocialProcess>("desktop-page-" + name);
        social->Start();
        server = std::make_unique<servertest::ServerProcess>("desktop-page-social-" + name, "sqlite",
            std::vector<std::string>{"--social-url", social->Url(), "--social-ca", social->CertificatePath()});
        server->Start();
        StartParams::RestUrl(server->Url());
        engine::HttpClient::shared()->setCertificateAuthorities(server->CertificatePath());
        robin = social->Command({"add-account", "--plays", "robin", "pw-robin-1", "Robin"});
        ann = social->Command({"add-account", "--plays", "ann", "pw-ann-1", "Ann"});
        social->Command({"befriend", "robin", "ann"});
        // Ann has played before: the game server takes gifts only for its players.
        ServerSql("INSERT INTO users (user_id, ha1, firstname, level) VALUES ($1, '-', 'Ann', 3)", {ann});
        for (const auto& [key, value] : std::vector<std::pair<const char*, std::string>>{
                 {"ZESTREL_SOCIAL_URL", social->Url()}, {"ZESTREL_SOCIAL_CA", social->CertificatePath()},
                 {"ZESTREL_SOCIAL_LOGIN", "robin"}, {"ZESTREL_SOCIAL_PASSWORD", "pw-robin-1"}})
            settings.push_back(std::make_unique<zestrel::test::ScopedEnv>(key, value));
        // Robin's login is kept on the device, as after an earlier Connect in the window.
        const auto [status, login] = social->Post("/oauth/login", {{"login", "robin"}, {"password", "pw-robin-1"}});
        ASSERT_EQ(status, 200);
        engine::DeviceRecords::forApplication().write("socialClientSession",
            {{"url", social->Url()}, {"login", "robin"}, {"access_token", login["access_token"]}});
        page = std::make_shared<RecordingPage>();
        engine::PageBridge::setInstance(page);
    }
    void TearDown() override
    {
        if (social->Pid() > 0)
            kill(social->Pid(), SIGCONT);
        bridge.reset();
        engine::PageBridge::setInstance(nullptr);
        page.reset();
        GameDates::getInstance()->CallbackOnProgress(nullptr);
        engine::TimerScheduler::instance()->stopAll();
        engine::TimerScheduler::instance()->setTimeSource(nullptr);
        engine::StorageDirectories::setApplicationStorageDirectory({});
    }

    // The window starts with the kept login and loads Robin; his friends reach the game server.
    ::testing::AssertionResult StartTheWindow()
    {
        DesktopPageSocial::Install();
        bridge = FacebookWeb::Create(page, false, false);
        double ratio = 0;
        auto& model = *GameDates::getInstance();
        model.CallbackOnProgress([&ratio](double r) { ratio = r; });
        bridge->init("", "debug");
        // The login poll ticks once a second of the clock, which goes at the pace of real time here.
        const bool loaded = pollUntil([&] {
            now += 0.05;
            pollFor(0.05);
            return ratio == 1.0;
        }, 120);
        model.CallbackOnProgress(nullptr);
        if (!loaded || !model.user || model.user->user_id != robin)
            return ::testing::AssertionFailure() << "Robin was not loaded in the window";
        if (!pollUntil([&] { return !ServerSql("SELECT 1 FROM friends WHERE user_id = $1", {robin}).empty(); }, 30))
            return ::testing::AssertionFailure() << "the game server never had Robin's friends";
        return ::testing::AssertionSuccess();
    }

    std::vector<std::vector<std::string>> ServerSql(const std::string& sql, const std::vector<std::string>& params)
    {
        return servertest::QuerySqlite(server->Storage().substr(std::string("sqlite:").size()), sql, params);
    }
    std::size_t Gifts() { return ServerSql("SELECT 1 FROM inbox WHERE to_user = $1 AND kind = 'gift'", {ann}).size(); }
    std::size_t Asks() { return ServerSql("SELECT 1 FROM inbox WHERE to_user = $1 AND kind = 'request'", {ann}).size(); }
    std::size_t NetworkRows(const std::string& sql) { return social->Query(sql, {robin}).size(); }

    double now = 1000;
    std::unique_ptr<servertest::SocialProcess> social;
    std::unique_ptr<servertest::ServerProcess> server;
    std::vector<std::unique_ptr<zestrel::test::ScopedEnv>> settings;
    std::shared_ptr<RecordingPage> page;
    std::shared_ptr<FacebookWeb> bridge;
    std::string robin, ann;
};

// One row a state of the stand-in: what the game is told of a life and of a request for
// lives sent from the window, and what the stand-in and the game server hold after those
// and a story and an action.
TEST_F(DesktopPageSocialTest, EachCallTellsTheGameWhatTheNetworkDidWithIt)
{
    ASSERT_TRUE(StartTheWindow());
    const double limit = SocialExtensionHttps::TIME_LIMIT_SECONDS
        * engine::HttpClient::timeoutScaleFrom(std::getenv("ZESTREL_HTTP_TIMEOUT_SCALE"));
    enum class Told { Sent, Failed };
    struct Row {
        const char* state;
        std::function<void()> enter;
        Told told;
        // Rows added on the stand-in: app requests, stories, actions; -1 where a stand-in
        // that woke late may or may not have taken them.
        int requests, stories, actions;
        bool silent = false;
    };
    const Row rows[] = {
        {"answered", [] {}, Told::Sent, 2, 1, 1},
        {"cancelled by the player's setting", [&] { social->Command({"dialog-outcome", "robin", "cancel"}); },
            Told::Failed, 0, 0, 1},
        {"refused", [&] { social->Command({"dialog-outcome", "robin", "fail"}); }, Told::Failed, 0, 0, 1},
        {"silent until its limit",
            [&] {
                social->Command({"dialog-outcome", "robin", "accept"});
                kill(social->Pid(), SIGSTOP);
            },
            Told::Failed, -1, -1, -1, true},
        {"unreachable", [&] { social->Stop(); }, Told::Failed, 0, 0, 0},
        {"back after an outage", [&] { social->Start(); }, Told::Sent, 2, 1, 1},
    };
    int sent = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.state);
        const std::size_t told = page->RequestAnswers().size();
        const std::size_t gifts = Gifts(), asks = Asks();
        // Read from the stand-in's records, also while it is down.
        const auto count = [&](const std::string& table) {
            return NetworkRows("SELECT 1 FROM " + table + " WHERE " + (table == "app_requests" ? "from_user" : "user_id")
                + " = $1");
        };
        const std::size_t requests = count("app_requests"), stories = count("feed_posts"), actions = count("og_posts");
        row.enter();

        // A life, then a request for lives, each once the one before was answered, as the
        // game sends them: the bridge keeps one pending call-back.
        int confirmed = 0;
        const auto send = [&](bool life) {
            const std::size_t before = page->RequestAnswers().size();
            bridge->commonAppRequest({ann}, life ? "A life for you" : "Lives, please",
                [&confirmed, this, life](const AppRequestHandlerData&) {
                    ++confirmed;
                    if (life)
                        GameDates::getInstance()->sendGift({ann}, GameDates::GIFT_LIFE, "1");
                    else
                        GameDates::getInstance()->sendRequest({ann}, GameDates::GIFT_LIFE);
                },
                std::make_shared<json>(json{{"user_ids", {ann}}}));
            if (row.silent) {
                // Nothing is told while the limit runs, however long the wait in real time.
                now += limit - 1;
                pollFor(1.5);
                EXPECT_EQ(page->RequestAnswers().size(), before) << "the game was told before the limit";
                now += 2;
            }
            EXPECT_TRUE(pollUntil([&] { return page->RequestAnswers().size() == before + 1; }, 60))
                << "the game was never told";
        };
        send(true);
        send(false);
        bridge->shareLevelCompleted(4, 12345);
        bridge->ogAction("complete", "level", "4:0");
        if (row.silent)
            kill(social->Pid(), SIGCONT);
        // Whatever is still on its way arrives or fails.
        EXPECT_TRUE(pollUntil([] { return engine::HttpClient::pendingEverywhere() == 0; }, 60));
        pollFor(0.3);

        const auto answers = page->RequestAnswers();
        ASSERT_EQ(answers.size(), told + 2) << "each request was answered once";
        for (std::size_t i = told; i < answers.size(); ++i)
            EXPECT_EQ(IsError(answers[i]), row.told == Told::Failed) << answers[i].dump();
        const int expected = row.told == Told::Sent ? 2 : 0;
        EXPECT_EQ(confirmed, expected);
        sent += expected / 2;
        EXPECT_TRUE(pollUntil([&] { return Gifts() == gifts + expected / 2 && Asks() == asks + expected / 2; }, 30));
        EXPECT_EQ(Gifts(), static_cast<std::size_t>(sent)) << "the game server holds a life only for a sent one";
        if (row.requests >= 0) {
            EXPECT_EQ(count("app_requests"), requests + static_cast<std::size_t>(row.requests));
            EXPECT_EQ(count("feed_posts"), stories + static_cast<std::size_t>(row.stories));
            EXPECT_EQ(count("og_posts"), actions + static_cast<std::size_t>(row.actions));
        }
    }
    // What the stand-in holds from the window: Robin's stories and actions as he sent them.
    const auto posts = social->Query("SELECT name, link FROM feed_posts WHERE user_id = $1", {robin});
    ASSERT_FALSE(posts.empty());
    EXPECT_NE(posts[0][1].find("?level=4"), std::string::npos);
    const auto actions = social->Query("SELECT action, params FROM og_posts WHERE user_id = $1", {robin});
    ASSERT_FALSE(actions.empty());
    EXPECT_EQ(actions[0][0], "zestrel:complete");
    EXPECT_EQ(json::parse(actions[0][1]).value("value", ""), "4:0");
}

} // namespace
