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
#include "ZestrelGame.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/StorageDirectories.h"
#include "support/PollUntil.h"

#include "ServerProcess.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>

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

TEST(PushRegistrationTest, TheDeviceIsRegisteredUnderItsPushTokenWhichTheServerKeeps)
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
    model.device_registered = false;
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
    PlatformUtility::SetOSString("");
    model.device_registered = true;
    engine::StorageDirectories::setApplicationStorageDirectory({});
}

} // namespace
