// Connect in the desktop window of the web variant: the window plays the page's part and
// signs in at the real social-network stand-in with the device's account, the real game
// server takes the login and the guest's play, and the wait always ends, in the login or in
// the word that it failed.
#include "WebWindow.h"

#include "Common/PopupLibrary/LevelPopups/LevelEnterPopup.h"
#include "Common/PopupLibrary/LevelPopups/LevelPopupBottomFriends.h"
#include "Common/PopupLibrary/NetworkActivity.h"
#include "Common/PopupLibrary/Notices/FacebookStatus.h"
#include "Common/PopupsBase/TiledButton3.h"
#include "Menu/MapPage/Map.h"
#include "Menu/MapPage/MapElements/MapLevelTrigger.h"
#include "engine/bridge/DesktopPageBridge.h"
#include "engine/text/TextField.h"
#include "support/PollUntil.h"
#include "support/SyntheticTouches.h"

#include "ServerProcess.h"
#include "SocialProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace zestrel::test;

namespace {

bool Waiting()
{
    const auto overlay = ZestrelGame::NetworkActivityInstance();
    return overlay && overlay->IsOn();
}

std::shared_ptr<FacebookStatus> StatusShown()
{
    const auto popups = ZestrelGame::PopupsManagerInstance();
    if (!popups->IsPopupCurrentlyVisible(PopupId::FACEBOOK_STATUS_POPUP))
        return nullptr;
    return std::dynamic_pointer_cast<FacebookStatus>(popups->GetPopupInstance(PopupId::FACEBOOK_STATUS_POPUP));
}

struct WindowSize {
    int width;
    int height;
};

class WebConnectTest : public ::testing::TestWithParam<WindowSize> {
protected:
    void SetUp() override
    {
        social.emplace(Name());
        social->Start();
        server.emplace(Name(), "sqlite",
            std::vector<std::string>{"--social-url", social->Url(), "--social-ca", social->CertificatePath()});
        server->Start();
        robin = social->Command({"add-account", "--plays", "robin", "pw-robin-1", "Robin"});
        ann = social->Command({"add-account", "--plays", "ann", "pw-ann-1", "Ann"});
        social->Command({"befriend", "robin", "ann"});
        // Ann has played the first level before.
        Sql("INSERT INTO users (user_id, ha1, firstname, level) VALUES ($1, '-', 'Ann', 3)", {ann});
        Sql("INSERT INTO scores (user_id, map_id, stage, score, earned) VALUES ($1, 0, 1, 4321, 2)", {ann});
        for (const auto& [name, value] :
            std::vector<std::pair<const char*, std::string>>{{"ZESTREL_SERVER_URL", server->Url()},
                {"ZESTREL_SERVER_CA", server->CertificatePath()}, {"ZESTREL_SOCIAL_URL", social->Url()},
                {"ZESTREL_SOCIAL_CA", social->CertificatePath()}, {"ZESTREL_SOCIAL_LOGIN", "robin"},
                {"ZESTREL_SOCIAL_PASSWORD", "pw-robin-1"}})
            environment.push_back(std::make_unique<ScopedEnv>(name, value));
        page = std::make_shared<engine::DesktopPageBridge>();
        engine::PageBridge::setInstance(page);
        GameRun::ForgetRecords();
    }
    void TearDown() override { engine::PageBridge::setInstance(nullptr); }

    std::vector<std::vector<std::string>> Sql(const std::string& sql, const std::vector<std::string>& params = {})
    {
        return servertest::QuerySqlite(server->Storage().substr(std::string("sqlite:").size()), sql, params);
    }
    std::string Stored(const std::string& id, const std::string& column)
    {
        const auto rows = Sql("SELECT " + column + " FROM users WHERE user_id = $1", {id});
        return rows.empty() ? std::string("none") : rows[0][0];
    }

    // The login's status is asked for once a second, in wall time: the window's frames run
    // until the condition holds, within a deadline that only bounds a hang.
    bool StepFor(GameRun& run, double seconds, const std::function<bool()>& done)
    {
        return testsupport::pollUntil([&] {
            run.Step();
            return done();
        }, seconds);
    }

    static void Tap(GameRun& run, const engine::Point& at)
    {
        SyntheticTouches touches(run.App().touchProcessor());
        touches.press(at.x, at.y);
        run.Step();
        touches.release(at.x, at.y);
        run.Step();
    }

    // The first level's pin on the map, then Connect on the strip of its popup.
    std::shared_ptr<LevelPopupBottomFriends> OpenLevelOne(GameRun& run)
    {
        const auto popups = ZestrelGame::PopupsManagerInstance();
        popups->HideAllPopups();
        run.Step(40);
        Tap(run, TheMap()->Pins()[0]->Body()->localToGlobal(engine::Point(0, 0)));
        EXPECT_TRUE(run.StepUntil([&] { return popups->IsPopupCurrentlyVisible(PopupId::LEVEL_ENTER_POPUP); }, 600))
            << "the pin opened no popup";
        run.Step(40);
        return std::static_pointer_cast<LevelEnterPopup>(popups->GetPopupInstance(PopupId::LEVEL_ENTER_POPUP))
            ->FriendsStrip();
    }
    static void TapConnect(GameRun& run, const std::shared_ptr<LevelPopupBottomFriends>& strip)
    {
        ASSERT_TRUE(strip->ConnectButton()->visible()) << "a guest's strip offers the login";
        engine::Rectangle box;
        strip->ConnectButton()->getBounds(strip->stage(), box);
        Tap(run, engine::Point(box.x + box.width / 2, box.y + box.height / 2));
    }

    static std::string Name()
    {
        return "web-connect-" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
    }
    std::string Shot(const std::string& name) const
    {
        return name + "_" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
    }

    std::optional<servertest::SocialProcess> social;
    std::optional<servertest::ServerProcess> server;
    std::vector<std::unique_ptr<ScopedEnv>> environment;
    std::shared_ptr<engine::DesktopPageBridge> page;
    std::string robin;
    std::string ann;
};

TEST_P(WebConnectTest, ConnectOnALevelPopupSignsTheGuestInOrSaysItFailed)
{
    GameRun run(GameRun::Variant::Web, "android", GetParam().width, GetParam().height);
    ASSERT_TRUE(StepFor(run, 120, WebMapLoaded));
    const auto& model = GameDates::getInstance();
    const std::string guest = model->user->user_id;
    ASSERT_TRUE(GameDates::IsGuest()) << "the window's start asks for no login";
    const std::string guestGold = Stored(guest, "ingame_money");
    ASSERT_NE(guestGold, "none");

    // The network out of reach: the wait ends, and says he is not connected.
    social->Stop();
    TapConnect(run, OpenLevelOne(run));
    ASSERT_TRUE(StepFor(run, 120, Waiting)) << "no wait while the network answers";
    ASSERT_TRUE(StepFor(run, 120, [] { return !Waiting() && StatusShown(); })) << "the wait never ended";
    EXPECT_FALSE(StatusShown()->ConnectedLook()->visible());
    EXPECT_TRUE(StatusShown()->DisconnectedLook()->visible());
    EXPECT_FALSE(ZestrelGame::FacebookInstance()->isLoggedIn());
    EXPECT_EQ(model->user->user_id, guest);
    EXPECT_TRUE(GameDates::IsGuest());
    run.Step(30);
    run.Shot(Shot("web_connect_network_down"));

    // Back: the same Connect signs him in.
    social->Start();
    TapConnect(run, OpenLevelOne(run));
    ASSERT_TRUE(StepFor(run, 120, [] { return !Waiting() && StatusShown(); })) << "the wait never ended";
    EXPECT_TRUE(StatusShown()->ConnectedLook()->visible());
    EXPECT_TRUE(ZestrelGame::FacebookInstance()->isLoggedIn()) << "the bridge is not logged in";
    ASSERT_TRUE(StepFor(run, 60, [&] { return model->user && model->user->user_id == robin; }))
        << "not playing as his account";
    EXPECT_FALSE(GameDates::IsGuest());
    EXPECT_NE(Stored(robin, "user_id"), "none") << "the server has no record of the social player";
    // What the guest had went into the account, not copied.
    EXPECT_TRUE(StepFor(run, 60, [&] { return Stored(guest, "ingame_money") == "0"; })) << "the guest's play was not merged";
    run.Step(30);
    run.Shot(Shot("web_connect_connected"));

    // His friend's score on the level shows on its strip.
    ZestrelGame::PopupsManagerInstance()->HideAllPopups();
    const auto strip = OpenLevelOne(run);
    ASSERT_TRUE(StepFor(run, 60, [&] { return !strip->friends_on_level.empty(); })) << "no friends on the strip";
    EXPECT_FALSE(strip->ConnectButton()->visible());
    bool annShown = false;
    for (const auto& slot : strip->Slots())
        annShown = annShown || (slot.uid == ann && slot.score_tf && slot.score_tf->text() == "4321");
    EXPECT_TRUE(annShown) << "Ann's score is not on the strip";
    run.Step(60);
    run.Shot(Shot("web_connect_friends_strip"));
}

// The window's usual size, and a wider one where the strip stands beside the popup.
INSTANTIATE_TEST_SUITE_P(Sizes, WebConnectTest, ::testing::Values(WindowSize{760, 650}, WindowSize{1000, 760}),
    [](const ::testing::TestParamInfo<WindowSize>& size) {
        return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
    });

} // namespace
