// A page without the social script plays as a guest of the game server: registered on the
// first start, kept by the browser's cookie, with his progress saved under that id.
#include "../Menu/MapRun.h"

#include "Common/Constants/CommonConstants.h"
#include "Server/Cookies.h"
#include "Server/UserSecrets.h"
#include "Server/facebook/FacebookWeb.h"
#include "engine/bridge/DesktopPageBridge.h"
#include "support/PollUntil.h"

#include "ServerProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

using namespace zestrel::test;

namespace {

struct ScopedEnv {
    ScopedEnv(const char* name, const std::string& value) : name(name) { setenv(name, value.c_str(), 1); }
    ~ScopedEnv() { unsetenv(name); }
    const char* name;
};

bool Loaded()
{
    const auto& model = GameDates::getInstance();
    return TheMap() != nullptr && model->user && MapReady();
}

TEST(WebGuestTest, AGuestOfThePageIsRegisteredAndKeepsHisProgressAcrossReloads)
{
    servertest::ServerProcess server("web-guest", "sqlite");
    server.Start();
    // The desktop window's way to the machine's own server, as scripts/play sets it up.
    ScopedEnv url("ZESTREL_SERVER_URL", server.Url());
    ScopedEnv authority("ZESTREL_SERVER_CA", server.CertificatePath());
    const auto page = std::make_shared<engine::DesktopPageBridge>();
    engine::PageBridge::setInstance(page);
    GameRun::ForgetRecords();
    const std::string database = server.Storage().substr(std::string("sqlite:").size());
    const auto musicOnServer = [&](const std::string& user) {
        const auto rows = servertest::QuerySqlite(database, "SELECT music FROM users WHERE user_id = $1", {user});
        return rows.empty() ? std::string("none") : rows[0][0];
    };

    std::string guest;
    {
        GameRun run(GameRun::Variant::Web, "android", 760, 650);
        ASSERT_TRUE(run.StepUntil(Loaded, 1800));
        const auto& model = GameDates::getInstance();
        guest = model->user->user_id;
        EXPECT_EQ(guest.front(), '-') << "a guest id, not a fixed name the server refuses";
        EXPECT_TRUE(model->server_connection) << "the server answered for him";
        EXPECT_FALSE(ZestrelGame::FacebookInstance()->isLoggedIn());
        EXPECT_TRUE(GameDates::IsGuest());
        EXPECT_FALSE(UserSecrets::Get(guest).empty()) << "registered, with a secret of his own";
        EXPECT_EQ(Cookies::getCookie(FacebookWeb::GUEST_COOKIE), guest);
        EXPECT_EQ(musicOnServer(guest), "1");
        // A change of his is saved on the server under his id.
        ZestrelGame::Instance()->SetMusicEnabled(false);
        model->saveMusicAndSound();
        EXPECT_TRUE(run.StepUntil([&] { return musicOnServer(guest) == "0"; }, 900));
        run.Step(90);
        run.Shot("web_guest_first_start");
    }
    // A reload: the same guest, with what he saved.
    GameRun run(GameRun::Variant::Web, "android", 760, 650);
    ASSERT_TRUE(run.StepUntil(Loaded, 1800));
    const auto& model = GameDates::getInstance();
    EXPECT_EQ(model->user->user_id, guest);
    EXPECT_EQ(model->user->music, 0);
    EXPECT_EQ(servertest::QuerySqlite(database, "SELECT COUNT(*) FROM users", {}).at(0).at(0), "1")
        << "no second guest was registered";
    engine::PageBridge::setInstance(nullptr);
}

} // namespace
