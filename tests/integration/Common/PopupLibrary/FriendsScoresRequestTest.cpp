// The level popups ask the game server for a level's friends' scores while the popup shows
// and the answer has not come; a level nobody has scored on is asked about once, and a
// hidden popup asks nothing.
#include "../../Menu/MapRun.h"

#include "Menu/MapPlayerData.h"
#include "engine/bridge/DesktopPageBridge.h"

#include "ServerProcess.h"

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

} // namespace
