// Device registration with the push token against the real game server: a token source of
// the test stands in for the platform's push service, and the server's own table is read back.
#include "Common/GameOptions/MenuParameters.h"
#include "Common/GameOptions/StartParams.h"
#include "Controllers/PlatformUtility.h"
#include "Model/GameDates.h"
#include "Server/HTTPDigestMobile.h"
#include "Server/Server.h"
#include "Server/extensions/ExtensionContext.h"
#include "Server/push/PushServices.h"
#include "Server/push/PushSources.h"
#include "Server/push/StandInPush.h"
#include "ZestrelGame.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/StorageDirectories.h"
#include "support/PollUntil.h"

#include "PushProcess.h"
#include "ServerProcess.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

using nlohmann::json;

namespace {

// The iOS service of a device that supports alerts and hands out one token.
class FakeRemoteNotifications : public PushServices::RemoteNotifications {
public:
    std::vector<std::string> SupportedStyles() const override { return {"alert", "badge", "sound"}; }
    void Subscribe(const std::vector<std::string>& styles, std::function<void(const std::string&)> onToken) override
    {
        subscribed = styles;
        onToken(TOKEN);
    }
    static constexpr const char* TOKEN = "f3a9c2e417b6d8059e1c4a7b2d3e6f8091a2b3c4d5e6f708192a3b4c5d6e7f80";
    std::vector<std::string> subscribed;
};

// The device-identity extension of a device with a known identifier.
class FakeIdentity : public ExtensionContext {
public:
    nlohmann::json call(const std::string& function, const std::vector<nlohmann::json>&) override
    {
        return function == "getDeviceId" ? nlohmann::json("device-7f3e") : nlohmann::json();
    }
};

std::string Query(const std::string& database, const std::string& sql)
{
    const std::string command = "sqlite3 '" + database + "' \"" + sql + "\"";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 512> buffer{};
        while (std::fgets(buffer.data(), buffer.size(), pipe))
            out += buffer.data();
        pclose(pipe);
    }
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

// Each test registers the device as a run of its own does: the source it chose and the
// registration go with it.
class PushRegistrationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // What earlier loads still wait for answers into their model, not this one.
        testsupport::pollUntil([] { return engine::HttpClient::pendingEverywhere() == 0; }, 15);
        ZestrelGame::ResetForTests();
        // A guest of a fresh device: no social player, no challenge, no count left.
        auto& model = *GameDates::getInstance();
        model.fb_me.clear();
        model.access_token.clear();
        model.in_game_friends.clear();
        HTTPDigestMobile::NonceCount() = 0;
        Server::user_data_retrieved_once() = false;
    }
    void TearDown() override
    {
        testsupport::pollUntil([] { return engine::HttpClient::pendingEverywhere() == 0; }, 15);
        ZestrelGame::ResetForTests();
        PlatformUtility::SetOSString("");
        engine::StorageDirectories::setApplicationStorageDirectory({});
    }
};

TEST_F(PushRegistrationTest, TheDeviceIsRegisteredUnderItsPushTokenWhichTheServerKeeps)
{
    const std::string folder = std::string(ZESTREL_TEST_OUTPUT_DIR) + "/push-registration";
    std::filesystem::remove_all(folder);
    engine::StorageDirectories::setApplicationStorageDirectory(folder);
    ZestrelGame::SetIsMobile(true);
    PlatformUtility::SetOSString("iPhone OS 17");
    StartParams::Init({});
    ZestrelGame::Slots().netStatusMonitor.reset();
    HTTPDigestMobile::StoredChallenge().clear();
    servertest::ServerProcess server("push-registration", "sqlite");
    server.Start();
    StartParams::RestUrl(server.Url());
    engine::HttpClient::shared()->setCertificateAuthorities(server.CertificatePath());
    const auto ios = std::make_shared<FakeRemoteNotifications>();
    PushServices::Ios() = ios;
    ExtensionContext::SetFactory([](const std::string& id) -> std::shared_ptr<ExtensionContext> {
        return id == ExtensionContext::IDENTITY ? std::make_shared<FakeIdentity>() : nullptr;
    });
    GameDates::ResetIdentifier();

    auto& model = *GameDates::getInstance();
    model.user.reset();
    model.process_done = 0;
    bool loaded = false;
    model.CallbackOnProgress([&loaded](double ratio) { loaded = loaded || ratio == 1.0; });
    model.init(true);
    ASSERT_TRUE(testsupport::pollUntil([&loaded] { return loaded; }, 15));
    model.CallbackOnProgress(nullptr);
    const std::string user = model.current_user_id;
    const std::string database = server.Storage().substr(std::string("sqlite:").size());
    const std::string sql = "SELECT device_id || '|' || platform || '|' || mac FROM devices WHERE user_id = '" + user + "'";
    ASSERT_TRUE(testsupport::pollUntil([&] { return !Query(database, sql).empty(); }, 10));
    EXPECT_EQ(Query(database, sql), std::string(FakeRemoteNotifications::TOKEN) + "|ios|device-7f3e")
        << "registered under the push token, with the device's identifier";
    EXPECT_EQ(ios->subscribed, (std::vector<std::string>{"alert", "sound"})) << MenuParameters::debug_string;
    // The notes the settings can show hold the token's start only.
    EXPECT_EQ(MenuParameters::debug_string.find(FakeRemoteNotifications::TOKEN), std::string::npos);
    EXPECT_NE(MenuParameters::debug_string.find("token is: f3a9c2"), std::string::npos);
    EXPECT_NE(MenuParameters::debug_string.find("APNS IS Supported !!!"), std::string::npos);

    PushServices::Ios().reset();
    ExtensionContext::SetFactory(nullptr);
    GameDates::ResetIdentifier();
}

// The desktop build's own path: an Android device takes its token from the push stand-in,
// the game server registers the device under it, and the next run keeps the same token.
TEST_F(PushRegistrationTest, TheDesktopRegistersTheTokenThePushStandInHandsOut)
{
    const std::string folder = std::string(ZESTREL_TEST_OUTPUT_DIR) + "/push-stand-in";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::StorageDirectories::setApplicationStorageDirectory(folder);
    ZestrelGame::SetIsMobile(true);
    PlatformUtility::SetOSString("Android 14");
    StartParams::Init({});
    ZestrelGame::Slots().netStatusMonitor.reset();
    HTTPDigestMobile::StoredChallenge().clear();
    servertest::ServerProcess server("push-stand-in", "sqlite");
    server.Start();
    servertest::PushProcess push("game");
    push.Start();
    StartParams::RestUrl(server.Url());
    // One bundle trusts both programs, as one local authority does in a played run.
    const std::string authorities = folder + "/authorities.pem";
    {
        std::ofstream bundle(authorities);
        bundle << std::ifstream(server.CertificatePath()).rdbuf() << std::ifstream(push.CertificatePath()).rdbuf();
    }
    engine::HttpClient::shared()->setCertificateAuthorities(authorities);
    StandInPush::SetUrl(push.Url());
    PushServices::Android() = StandInPush::Android();
    ASSERT_TRUE(PushServices::Android());

    auto& model = *GameDates::getInstance();
    model.user.reset();
    model.process_done = 0;
    bool loaded = false;
    model.CallbackOnProgress([&loaded](double ratio) { loaded = loaded || ratio == 1.0; });
    model.init(true);
    ASSERT_TRUE(testsupport::pollUntil([&loaded] { return loaded; }, 15));
    model.CallbackOnProgress(nullptr);
    const std::string database = server.Storage().substr(std::string("sqlite:").size());
    const std::string sql =
        "SELECT device_id || '|' || platform FROM devices WHERE user_id = '" + model.current_user_id + "'";
    ASSERT_TRUE(testsupport::pollUntil([&] { return !Query(database, sql).empty(); }, 10));
    const auto issued = push.Query("SELECT token, platform, installation FROM push_registrations");
    ASSERT_EQ(issued.size(), 1u);
    EXPECT_EQ(issued[0][2], StandInPush::Installation());
    EXPECT_EQ(Query(database, sql), issued[0][0] + "|android") << "registered under the token the service issued";

    // The installation id is kept, so the service hands the same token out again.
    std::string again;
    const auto android = StandInPush::Android();
    PushServices::AndroidPush::Events events;
    events.registered = [&again, weak = std::weak_ptr<PushServices::AndroidPush>(android)] {
        again = weak.lock()->DeviceToken();
    };
    android->Subscribe(std::move(events));
    android->Register(TokenGetter::ANDROID_GCM_PROJECT_ID);
    ASSERT_TRUE(testsupport::pollUntil([&again] { return !again.empty(); }, 10));
    EXPECT_EQ(again, issued[0][0]);

    PushServices::Android().reset();
    StandInPush::SetUrl("");
}

} // namespace
