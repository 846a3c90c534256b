// A page without the social script plays as a guest of the game server: registered on the
// first start, kept by the browser's cookie, with his progress saved under that id.
#include "WebWindow.h"

#include "Common/Constants/CommonConstants.h"
#include "Common/PopupLibrary/LevelPopups/LevelEnterPopup.h"
#include "Common/PopupLibrary/LevelPopups/LevelPopupBottomFriends.h"
#include "Common/PopupLibrary/Notices/FacebookStatus.h"
#include "Common/PopupsBase/TiledButton3.h"
#include "engine/display/Stage.h"
#include "support/SyntheticTouches.h"
#include "Server/Cookies.h"
#include "Server/UserSecrets.h"
#include "Server/facebook/FacebookWeb.h"
#include "engine/bridge/DesktopPageBridge.h"
#include "support/PollUntil.h"

#include "ServerProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

using namespace zestrel::test;

namespace {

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
        ASSERT_TRUE(run.StepUntil(WebMapLoaded, 1800));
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

        // The strip's Connect in a window that names no social network cannot connect, and
        // says so: the guest plays on as himself.
        const auto popups = ZestrelGame::PopupsManagerInstance();
        popups->HideAllPopups();
        run.Step(40);
        ZestrelGame::MenuInstance()->OpenLevelEnterPopup();
        ASSERT_TRUE(run.StepUntil([&] { return popups->IsPopupCurrentlyVisible(PopupId::LEVEL_ENTER_POPUP); }, 600));
        run.Step(40);
        const auto strip =
            std::static_pointer_cast<LevelEnterPopup>(popups->GetPopupInstance(PopupId::LEVEL_ENTER_POPUP))->FriendsStrip();
        ASSERT_TRUE(strip->ConnectButton()->visible());
        engine::Rectangle box;
        strip->ConnectButton()->getBounds(strip->stage(), box);
        SyntheticTouches touches(run.App().touchProcessor());
        touches.press(box.x + box.width / 2, box.y + box.height / 2);
        touches.release(box.x + box.width / 2, box.y + box.height / 2);
        ASSERT_TRUE(run.StepUntil([&] { return popups->IsPopupCurrentlyVisible(PopupId::FACEBOOK_STATUS_POPUP); }, 600))
            << "the Connect said nothing";
        const auto status = std::dynamic_pointer_cast<FacebookStatus>(popups->GetPopupInstance(PopupId::FACEBOOK_STATUS_POPUP));
        ASSERT_TRUE(status);
        EXPECT_TRUE(status->DisconnectedLook()->visible()) << "a connection was announced";
        EXPECT_FALSE(ZestrelGame::FacebookInstance()->isLoggedIn());
        EXPECT_EQ(GameDates::getInstance()->user->user_id, guest);
        EXPECT_TRUE(GameDates::IsGuest());
    }
    // A reload: the same guest, with what he saved.
    GameRun run(GameRun::Variant::Web, "android", 760, 650);
    ASSERT_TRUE(run.StepUntil(WebMapLoaded, 1800));
    const auto& model = GameDates::getInstance();
    EXPECT_EQ(model->user->user_id, guest);
    EXPECT_EQ(model->user->music, 0);
    EXPECT_EQ(servertest::QuerySqlite(database, "SELECT COUNT(*) FROM users", {}).at(0).at(0), "1")
        << "no second guest was registered";
    engine::PageBridge::setInstance(nullptr);
}

// A page with the social network's library: a player who closes its login plays as a guest
// of the game server, instead of staying at the loading screen with the login asked again.
TEST(WebGuestTest, ClosingTheLoginOfAPageWithASocialNetworkLeavesAGuestPlaying)
{
    servertest::ServerProcess server("web-guest-declined", "sqlite");
    server.Start();
    ScopedEnv url("ZESTREL_SERVER_URL", server.Url());
    ScopedEnv authority("ZESTREL_SERVER_CA", server.CertificatePath());
    const auto page = std::make_shared<engine::DesktopPageBridge>();
    std::string status = "not_authorized";
    int loginsShown = 0;
    page->setHandler("ZGame.social.hasLibrary", [](const nlohmann::json&) { return nlohmann::json(true); });
    page->setHandler("ZGame.social.getLoginStatus", [&](const nlohmann::json&) {
        page->invokeCallback(FacebookWeb::LOGIN_STATUS, nlohmann::json::array({{{"status", status}}}));
        return nlohmann::json();
    });
    page->setHandler("ZGame.fbInit", [&](const nlohmann::json&) {
        ++loginsShown;
        return nlohmann::json();
    });
    engine::PageBridge::setInstance(page);
    GameRun::ForgetRecords();
    {
        GameRun run(GameRun::Variant::Web, "android", 760, 650);
        // The page's status is asked once a second, in wall time.
        const auto stepFor = [&](double seconds, const std::function<bool()>& done) {
            return testsupport::pollUntil([&] {
                run.Step();
                return done();
            }, seconds);
        };
        // Steps for this long in wall time, to show that nothing changes meanwhile.
        const auto stepAWhile = [&](double seconds) {
            const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
            while (std::chrono::steady_clock::now() < end)
                run.Step();
        };
        // The login shows; while it is open the status stays as it was.
        ASSERT_TRUE(stepFor(10, [&] { return loginsShown > 0; }));
        stepAWhile(2.5);
        EXPECT_FALSE(GameDates::getInstance()->user) << "nobody plays while the login is open";
        // Closed: the network says it does not know him.
        status = "unknown";
        ASSERT_TRUE(stepFor(20, WebMapLoaded)) << "still loading after the login was closed";
        const auto& model = GameDates::getInstance();
        EXPECT_EQ(model->user->user_id.front(), '-');
        EXPECT_TRUE(model->server_connection);
        EXPECT_FALSE(ZestrelGame::FacebookInstance()->isLoggedIn());
        const int shown = loginsShown;
        stepAWhile(2.5);
        EXPECT_EQ(loginsShown, shown) << "the login is not asked again";
        run.Shot("web_guest_after_closed_login");
    }
    engine::PageBridge::setInstance(nullptr);
}

} // namespace
