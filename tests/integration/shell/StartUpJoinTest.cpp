#include "levelplay/GameRun.h"

#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/ExitLevelParams/ExitLevelParams.h"
#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Common/PopupLibrary/PopupId.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/LevelExitHandler/LevelExitHandler.h"
#include "LevelDesignerHost.h"
#include "Loader.h"
#include "LoadingScreens/LoadingScreenBase.h"
#include "Menu/Menu.h"
#include "Server/adx/AdxAndroid.h"
#include "engine/anim/Clock.h"
#include "engine/app/Lifecycle.h"
#include "Model/GameDates.h"
#include "TopMostFade.h"
#include "ZestrelGame.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

using zestrel::test::GameRun;

bool Loaded()
{
    ZestrelGame* root = ZestrelGame::Instance();
    return root && root->FirstLoadingHasOccurred() && !root->Fade()->IsFading();
}

nlohmann::json Promo(const std::string& platform, const std::string& app)
{
    return {{"properties", {{{"properties", {{"platform", platform}, {"title", "force update"}, {"app", app}}}}}}};
}

TEST(StartUpJoinTest, PlayerDataAfterTheSharedAssetsRunsTheJoinEachTime)
{
    GameRun run(GameRun::Variant::Mobile, "android");
    ASSERT_TRUE(run.StepUntil(Loaded));
    ZestrelGame* root = ZestrelGame::Instance();
    // A mobile player who is not logged in has no data yet: no join.
    EXPECT_EQ(root->PreInitCount(), 0);

    // A brand-new player: the popups are built, the map is not.
    // (loaded from the device's copies, which a new guest gets as the defaults)
    GameDates::getInstance()->current_user_id = "-1";
    GameDates::getInstance()->getGameDataFromSO();
    EXPECT_EQ(root->PreInitCount(), 1);
    // The root takes no touches while the invite and level-enter popups are built unseen,
    // four frames each.
    EXPECT_FALSE(root->touchable());
    run.Step(8);
    EXPECT_TRUE(root->touchable());
    EXPECT_FALSE(ZestrelGame::MenuInstance()->HasMapPage());

    // A returning player: every later load runs the join again and builds the map.
    GameDates::getInstance()->FirstTimeEnter = false;
    root->DataLoaded();
    EXPECT_EQ(root->PreInitCount(), 2);
    EXPECT_TRUE(ZestrelGame::MenuInstance()->HasMapPage());

    // Not while a social login runs from inside the game.
    ZestrelGame::CommonParametersInstance()->ConnectingToFaceBookFromGame(true);
    ZestrelGame::Slots().menu = std::make_shared<Menu>();
    root->DataLoaded();
    EXPECT_EQ(root->PreInitCount(), 3);
    EXPECT_FALSE(ZestrelGame::MenuInstance()->HasMapPage());
}

TEST(StartUpJoinTest, PlayerDataBeforeTheSharedAssetsWaitsForThem)
{
    GameRun run(GameRun::Variant::Web, "android", 760, 650);
    // The web bridge loads the player's data during Init, before the first page load ends.
    ASSERT_TRUE(run.StepUntil([] { return ZestrelGame::Instance() && ZestrelGame::Instance()->Initialised(); }));
    // The answer (here the server's failure, which a web player survives as a new player)
    // comes over the network, and the join still waits for the shared assets.
    ASSERT_TRUE(run.StepUntil([] { return GameDates::getInstance()->user != nullptr; }));
    // Until the shared assets are in (the page's fade-in may run on after them) there is no join.
    if (!ZestrelGame::Instance()->SharedAssetsLoaded()) {
        EXPECT_EQ(ZestrelGame::Instance()->PreInitCount(), 0);
    }
    ASSERT_TRUE(run.StepUntil(Loaded));
    EXPECT_EQ(ZestrelGame::Instance()->PreInitCount(), 1);
}

TEST(StartUpJoinTest, ForcedUpdateOnlyForANewerVersionAndOnlyOnceTheSharedAssetsAreThere)
{
    GameRun run(GameRun::Variant::Mobile, "android");
    ASSERT_TRUE(run.StepUntil([] { return ZestrelGame::Instance() && ZestrelGame::Instance()->Initialised(); }));
    ZestrelGame* root = ZestrelGame::Instance();
    const auto popups = ZestrelGame::PopupsManagerInstance();
    // The installed version is 1.0.0.
    root->OnPromoAnswer(Promo("android", "1.0.1"));
    EXPECT_TRUE(MenuParameters::force_update);
    EXPECT_FALSE(popups->IsPopupVisible(PopupId::FORCE_UPDATE_POPUP));
    ASSERT_TRUE(run.StepUntil(Loaded));
    EXPECT_TRUE(popups->IsPopupVisible(PopupId::FORCE_UPDATE_POPUP));
    EXPECT_FALSE(MenuParameters::force_update);
    popups->HidePopup(PopupId::FORCE_UPDATE_POPUP);
    run.Step(40);

    for (const char* older : {"1.0.0", "0.9.99", "0.0.10"}) {
        root->OnPromoAnswer(Promo("android", older));
        EXPECT_FALSE(popups->IsPopupVisible(PopupId::FORCE_UPDATE_POPUP)) << older;
    }
    root->OnPromoAnswer(Promo("ios", "2.0.0"));
    EXPECT_FALSE(popups->IsPopupVisible(PopupId::FORCE_UPDATE_POPUP));
    root->OnPromoAnswer(Promo("android", "1.1.0"));
    EXPECT_TRUE(popups->IsPopupVisible(PopupId::FORCE_UPDATE_POPUP));
}

TEST(StartUpJoinTest, NewWebPlayerGoesStraightIntoLevelOne)
{
    GameRun run(GameRun::Variant::Web, "android", 760, 650, {{"new_user", "1"}});
    ASSERT_TRUE(run.StepUntil([] {
        ZestrelGame* root = ZestrelGame::Instance();
        return root && ZestrelGame::GamePlayInstance() && !root->Fade()->IsFading();
    }));
    EXPECT_EQ(ZestrelGame::Instance()->CurrentPage(), ZestrelGame::GAMEPLAY_PAGE);
    EXPECT_EQ(ZestrelGame::GamePlayParametersInstance()->CurrentLevelNum(), 1);
    EXPECT_EQ(MenuParameters::last_opened_level, 1);
    EXPECT_EQ(ZestrelGame::MenuInstance(), nullptr);
    // Having played, the player is no longer on a first play.
    EXPECT_FALSE(ZestrelGame::Instance()->IsNewUserFirstPlay());
    EXPECT_TRUE(ZestrelGame::Instance()->IsNewUserFirstSession());
}

TEST(StartUpJoinTest, ActivationReportsTheAppOpenAndNoClockRunsWhileAway)
{
    GameRun run(GameRun::Variant::Mobile, "android");
    ASSERT_TRUE(run.StepUntil(Loaded));
    const auto adx = std::static_pointer_cast<AdxAndroid>(ZestrelGame::AdxInstrumentationInstance());
    EXPECT_EQ(adx->AppOpenCount(), 1);
    run.App().lifecycle().deactivate();
    const double before = ZestrelGame::RootClock()->elapsedTime();
    run.Step(5);
    // No frames while away: no clock advances.
    EXPECT_DOUBLE_EQ(ZestrelGame::RootClock()->elapsedTime(), before);
    run.App().lifecycle().activate();
    EXPECT_EQ(adx->AppOpenCount(), 2);
    run.Step();
    EXPECT_GT(ZestrelGame::RootClock()->elapsedTime(), before);
}

TEST(StartUpJoinTest, LevelDesignerHostPlaysItsLevelAndGetsTheExitRecord)
{
    std::shared_ptr<ExitLevelParams> returned;
    int returns = 0;
    LevelDesignerHost::HandOver(std::string(ZESTREL_SOURCE_DIR) + "/assets/levels/fixtures/Level1.xml",
        [&](const std::shared_ptr<ExitLevelParams>& record) {
            returned = record;
            ++returns;
        });
    GameRun run(GameRun::Variant::Mobile, "android");
    ASSERT_TRUE(ZestrelGame::IsLevelDesigner());
    ASSERT_TRUE(run.StepUntil([] {
        ZestrelGame* root = ZestrelGame::Instance();
        return root && root->FirstLoadingHasOccurred() && ZestrelGame::GamePlayInstance();
    }));
    EXPECT_EQ(ZestrelGame::Instance()->CurrentPage(), ZestrelGame::GAMEPLAY_PAGE);
    EXPECT_EQ(ZestrelGame::MenuInstance(), nullptr);
    // The designer's level, whatever the number.
    EXPECT_EQ(ZestrelGame::GamePlayParametersInstance()->MovesLeft(), 9);

    const auto handler = GamePlay::LevelExitHandlerInstance();
    handler->ExitLevelParamsInstance()->user_experience_tracking()->IncBoosterUseCount("rake");
    handler->DelegateExitingToGameFlow(ExitLevelReason::PRESS_EXIT);
    EXPECT_EQ(returns, 1);
    ASSERT_NE(returned, nullptr);
    EXPECT_EQ(ZestrelGame::GamePlayInstance(), nullptr);
    const nlohmann::json json = LevelDesignerHost::ExitRecordToJson(*returned);
    EXPECT_EQ(json["reason"], ExitLevelReason::PRESS_EXIT);
    EXPECT_EQ(json["user_experience_tracking"]["booster_use_count"]["rake"], 1);
}

TEST(StartUpJoinTest, LevelDesignerHostRefusesAFileThatIsNoLevel)
{
    EXPECT_THROW(LevelDesignerHost::HandOver("/nonexistent/level.xml", nullptr), std::invalid_argument);
    const std::string notLevel = std::string(ZESTREL_TEST_OUTPUT_DIR) + "/shell-not-a-level.xml";
    { std::ofstream(notLevel) << "<Other/>"; }
    EXPECT_THROW(LevelDesignerHost::HandOver(notLevel, nullptr), std::invalid_argument);
    EXPECT_FALSE(ZestrelGame::IsLevelDesigner());
}

} // namespace
