// The level popups ask the game server for a level's friends' scores while the popup shows
// and the answer has not come; a level nobody has scored on is asked about once, and a
// hidden popup asks nothing.
#include "../../Menu/MapRun.h"

#include "Common/PopupLibrary/LevelPopups/LevelEnterPopup.h"
#include "Common/PopupLibrary/LevelPopups/LevelPopupBottomFriends.h"
#include "Menu/MainPage.h"
#include "Menu/MapPlayerData.h"
#include "Model/DeviceClock.h"
#include "Server/Server.h"
#include "Server/UserSecrets.h"
#include "engine/bridge/DesktopPageBridge.h"
#include "engine/text/TextField.h"

#include "ServerProcess.h"
#include "SocialPool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace zestrel::test;

namespace {

TEST(FriendsScoresRequestTest, ALevelNobodyScoredOnIsAskedAboutOnceAndNotAfterThePopupHides)
{
    servertest::ServerProcess server("friends-scores", "sqlite");
    server.Start();
    setenv("ZESTREL_SERVER_URL", server.Url().c_str(), 1);
    setenv("ZESTREL_SERVER_CA", server.CertificatePath().c_str(), 1);
    engine::PageBridge::setInstance(std::make_shared<engine::DesktopPageBridge>());
    GameRun::ForgetRecords();
    MapPlayerData::Reset();
    {
        GameRun run(GameRun::Variant::Web, "android", 760, 650);
        ASSERT_TRUE(run.StepUntil([] { return MapReady() && GameDates::getInstance()->server; }, 1800));
        run.Step(60);
        const auto& model = GameDates::getInstance();
        const auto popups = ZestrelGame::PopupsManagerInstance();
        popups->HideAllPopups();
        run.Step(40);
        // A signed-in player's strip asks for the level's scores; nobody has any there.
        model->user->user_id = "1000";
        model->high_scores.clear();
        model->high_score_requests.clear();
        // Only the popup's level is asked about here.
        const auto asked = [&] { return model->high_score_requests.size(); };
        ZestrelGame::MenuInstance()->OpenLevelEnterPopup();
        ASSERT_TRUE(run.StepUntil([&] { return popups->IsPopupCurrentlyVisible(PopupId::LEVEL_ENTER_POPUP); }, 600));
        ASSERT_TRUE(run.StepUntil([&] { return asked() > 0; }, 120));
        // Five seconds of the popup: the empty answer came and is kept.
        run.Step(300);
        EXPECT_LE(asked(), 2u) << "asked again and again for a level nobody has scored on";
        // Hidden, it asks nothing more, even for a level whose scores never came.
        model->high_scores.clear();
        popups->HideAllPopups();
        run.Step(40);
        const auto before = asked();
        run.Step(300);
        EXPECT_EQ(asked(), before) << "a hidden popup still asks";
    }
    engine::PageBridge::setInstance(nullptr);
    unsetenv("ZESTREL_SERVER_URL");
    unsetenv("ZESTREL_SERVER_CA");
}

// A level nobody had scored on when the player looked gets a friend's score later: a later
// showing of its popup, once a minute has passed, asks again and shows the friend.
TEST(FriendsScoresRequestTest, AFriendWhoScoresLaterShowsAtALaterShowingOnceAMinuteHasPassed)
{
    for (const auto variant : {GameRun::Variant::Mobile, GameRun::Variant::Web}) {
        const bool web = variant == GameRun::Variant::Web;
        SCOPED_TRACE(web ? "web" : "mobile");
        // Friends are social players who list each other: a guest has none.
        servertest::SocialPool social(std::string("friends-scores-later-") + (web ? "web" : "mobile"));
        servertest::ServerProcess server(std::string("friends-scores-later-") + (web ? "web" : "mobile"), "sqlite", social.Arguments());
        server.Start();
        setenv("ZESTREL_SERVER_URL", server.Url().c_str(), 1);
        setenv("ZESTREL_SERVER_CA", server.CertificatePath().c_str(), 1);
        if (web)
            engine::PageBridge::setInstance(std::make_shared<engine::DesktopPageBridge>());
        GameRun::ForgetRecords();
        MapPlayerData::Reset();
        {
            GameRun run(variant, "android", web ? 760 : 640, web ? 650 : 960);
            SyntheticTouches touches(run.App().touchProcessor());
            const auto& model = GameDates::getInstance();
            const auto loaded = [&] { return model->user && model->server && !model->IsLoading(); };
            if (!web) {
                ASSERT_TRUE(run.StepUntil([&] { return ZestrelGame::MenuInstance() && ZestrelGame::MenuInstance()->GetMainPage()->main_visible(); }, 1800));
                TapPlayAsReturningPlayer(run, touches);
            }
            ASSERT_TRUE(run.StepUntil([&] { return MapReady() && loaded(); }, 1800));
            run.Step(60);
            const auto popups = ZestrelGame::PopupsManagerInstance();
            popups->HideAllPopups();
            run.Step(40);
            // The player, of the social network, has one friend on the server, who has not
            // played the level yet.
            servertest::DigestClient me = social.Take(server);
            const std::string player = me.User();
            UserSecrets::Set(player, me.Secret());
            model->current_user_id = player;
            model->user->user_id = player;
            model->server = std::make_shared<Server>(player, "");
            servertest::DigestClient pal = social.Take(server);
            ASSERT_EQ(me.Send("PUT", "/v0.3/user/" + player + "/friends?format=json",
                          nlohmann::json::array({{{"id", pal.User()}, {"name", "Pal"}}})).status, 200);
            ASSERT_EQ(pal.Send("PUT", "/v0.3/user/" + pal.User() + "/friends?format=json",
                          nlohmann::json::array({{{"id", player}, {"name", "Me"}}})).status, 200);
            model->high_scores.clear();
            const int level = static_cast<int>(model->user->level) + 1;
            const auto strip = [&] {
                return std::static_pointer_cast<LevelEnterPopup>(popups->GetPopupInstance(PopupId::LEVEL_ENTER_POPUP))->FriendsStrip();
            };
            const auto knownEmpty = [&] {
                for (const auto& held : model->high_scores)
                    if (held.level_number == level)
                        return held.scores.empty();
                return false;
            };
            const auto show = [&] {
                ZestrelGame::MenuInstance()->OpenLevelEnterPopup();
                return run.StepUntil([&] { return popups->IsPopupCurrentlyVisible(PopupId::LEVEL_ENTER_POPUP) && popups->Sprite()->touchable(); }, 600);
            };
            const auto hide = [&] {
                popups->HideAllPopups();
                return run.StepUntil([&] { return !popups->IsPopupCurrentlyVisible(PopupId::LEVEL_ENTER_POPUP); }, 600);
            };
            // The player's clock from here on moves only by hand.
            double steady = DeviceClock::SteadySeconds();
            DeviceClock::SetSteadySource([&steady] { return steady; });
            struct Restore {
                ~Restore() { DeviceClock::SetSteadySource(nullptr); }
            } restore;
            ASSERT_TRUE(show());
            ASSERT_TRUE(run.StepUntil(knownEmpty, 600)) << "the level's empty answer never came";
            ASSERT_TRUE(hide());

            // The friend plays the level now.
            ASSERT_EQ(pal.Send("PUT", "/v0.3/user/" + pal.User() + "/levels/" + std::to_string(level) + "/win/?format=json",
                          {{"score", 4321}, {"earned", 2}}).status, 200);
            // Shown again within the minute: the answer is still fresh, nothing is asked.
            steady += 30;
            const auto asked = model->high_score_requests.size();
            ASSERT_TRUE(show());
            run.Step(30);
            EXPECT_EQ(model->high_score_requests.size(), asked);
            EXPECT_TRUE(strip()->friends_on_level.empty());
            ASSERT_TRUE(hide());

            // A minute after the answer, the next showing asks again and lists the friend.
            steady += 31;
            ASSERT_TRUE(show());
            ASSERT_TRUE(run.StepUntil([&] { return !strip()->friends_on_level.empty(); }, 600))
                << "the friend's score never showed";
            EXPECT_EQ(strip()->friends_on_level[0].uid, pal.User());
            EXPECT_EQ(strip()->Slots()[0].score_tf->text(), "4321");
            EXPECT_TRUE(strip()->Slots()[0].score_tf->visible());
            run.Step(30);
            run.Shot(std::string(web ? "web" : "mobile") + "_level_popup_friend_scored_later");
            ASSERT_TRUE(hide());
        }
        engine::PageBridge::setInstance(nullptr);
        unsetenv("ZESTREL_SERVER_URL");
        unsetenv("ZESTREL_SERVER_CA");
    }
}

} // namespace
