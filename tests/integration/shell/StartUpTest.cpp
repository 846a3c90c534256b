#include "levelplay/GameRun.h"

#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Common/PopupLibrary/Notices/QuitLevelConfirmationPopup.h"
#include "Common/PopupLibrary/PopupId.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/Resources/ResourceManager.h"
#include "Common/Resources/Resources.h"
#include "Common/Utils/Ruler.h"
#include "Controllers/GameFlow.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/LevelExitHandler/LevelExitHandler.h"
#include "LoadingScreens/LoadingScreenBase.h"
#include "LoadingScreens/MobileLoadingScreen.h"
#include "Common/GameOptions/VisibleStage.h"
#include "engine/display/Stage.h"
#include "engine/geom/Rectangle.h"
#include "LoadingScreens/WebLoadingScreen.h"
#include "LoadingScreens/WebMapLoaderLoadingScreen.h"
#include "Loader.h"
#include "Menu/MainPage.h"
#include "Menu/MapLoader.h"
#include "Menu/MapPage.h"
#include "Menu/Menu.h"
#include "MobileStarter.h"
#include "TopMostFade.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/app/Lifecycle.h"
#include "engine/display/Quad.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using zestrel::test::GameRun;

// Counts the frames of the clock it hangs on.
struct Probe : engine::Animatable {
    int frames = 0;
    void advanceTime(double) override { ++frames; }
};

LoadingScreenBase& Screen()
{
    return static_cast<LoadingScreenBase&>(*ZestrelGame::Instance()->PageLoader()->LoadingScreen());
}

bool MenuShown()
{
    ZestrelGame* root = ZestrelGame::Instance();
    return root && root->CurrentPage() == ZestrelGame::MENU_PAGE && ZestrelGame::MenuInstance()
        && root->PageLoader() && !Screen().IsShown() && !root->Fade()->IsFading();
}

bool GamePlayShown()
{
    ZestrelGame* root = ZestrelGame::Instance();
    return root && root->CurrentPage() == ZestrelGame::GAMEPLAY_PAGE && ZestrelGame::GamePlayInstance()
        && !Screen().IsShown() && !root->Fade()->IsFading();
}

bool HasTexture(const std::string& name)
{
    return ZestrelGame::ResourcesInstance()->ResManager()->HasTexture(name);
}

TEST(StartUpTest, SplashLoadingMenuLevelAndBackOnAPlatformThatFreesPages)
{
    GameRun run(GameRun::Variant::Mobile, "ios");
    run.Step();
    ASSERT_NE(run.Mobile().Splash()->parent(), nullptr);
    run.Shot("startup_1_splash");

    // The loading screen takes over from the splash and its progress rises to 1.
    ASSERT_TRUE(run.StepUntil([] {
        ZestrelGame* root = ZestrelGame::Instance();
        return root && root->PageLoader() && Screen().IsShown();
    }));
    EXPECT_TRUE(run.Mobile().SplashRemoved());
    std::vector<double> progress;
    bool shotMidway = false;
    ASSERT_TRUE(run.StepUntil([&] {
        progress.push_back(ZestrelGame::Instance()->PageLoader()->Progress().Value());
        if (!shotMidway && progress.back() >= 0.4 && progress.back() < 1) {
            run.Shot("startup_2_loading_midway");
            shotMidway = true;
        }
        return MenuShown();
    }));
    EXPECT_TRUE(shotMidway);
    for (std::size_t i = 1; i < progress.size(); ++i)
        EXPECT_GE(progress[i], progress[i - 1]);
    EXPECT_DOUBLE_EQ(progress.back(), 1.0);
    run.Shot("startup_3_menu");

    ZestrelGame* root = ZestrelGame::Instance();
    EXPECT_TRUE(root->FirstLoadingHasOccurred());
    EXPECT_TRUE(ZestrelGame::RootClock()->contains(ZestrelGame::MenuJuggler()));
    EXPECT_TRUE(ZestrelGame::MenuInstance()->GetMainPage()->main_visible());
    EXPECT_TRUE(HasTexture("menu_SD0"));
    EXPECT_TRUE(HasTexture("popups_SD0"));
    // The layout ruler exists for the whole run but stays off the stage in production.
    ASSERT_NE(ZestrelGame::RulerInstance(), nullptr);
    EXPECT_EQ(ZestrelGame::RulerInstance()->parent(), nullptr);

    // To the level page behind the fade.
    auto probe = std::make_shared<Probe>();
    ZestrelGame::MenuJuggler()->add(probe);
    const std::weak_ptr<Menu> oldMenu = ZestrelGame::MenuInstance();
    ZestrelGame::GameFlowInstance()->EnterLevel(1);
    EXPECT_FALSE(CommonParameters::CanUseBackButton());
    run.Step(15);
    EXPECT_NEAR(root->Fade()->Quad()->alpha(), 0.5, 0.05);
    EXPECT_NE(ZestrelGame::MenuInstance(), nullptr);
    run.Shot("startup_4_fading_to_level");
    run.Step(16);
    EXPECT_EQ(root->CurrentPage(), ZestrelGame::GAMEPLAY_PAGE);
    EXPECT_EQ(ZestrelGame::MenuInstance(), nullptr);
    EXPECT_TRUE(oldMenu.expired());
    EXPECT_EQ(ZestrelGame::UIUpdater(), nullptr);
    EXPECT_FALSE(ZestrelGame::RootClock()->contains(ZestrelGame::MenuJuggler()));
    EXPECT_EQ(ZestrelGame::MenuJuggler()->objectCount(), 0u);
    const int probeFrames = probe->frames;
    EXPECT_GT(probeFrames, 0);
    // iOS frees the menu's sheets on leaving it.
    EXPECT_FALSE(HasTexture("menu_SD0"));
    EXPECT_TRUE(HasTexture("popups_SD0"));
    ASSERT_TRUE(run.StepUntil(GamePlayShown));
    EXPECT_EQ(probe->frames, probeFrames);
    EXPECT_TRUE(HasTexture("gamePlayFX_SD0"));
    ASSERT_NE(ZestrelGame::CurrentLevelDataInstance(), nullptr);
    EXPECT_GT(ZestrelGame::GamePlayParametersInstance()->MovesLeft(), 0);
    EXPECT_EQ(ZestrelGame::UIUpdater(), std::static_pointer_cast<IUIUpdater>(ZestrelGame::GamePlayInstance()));
    EXPECT_TRUE(ZestrelGame::RootClock()->contains(ZestrelGame::GamePlayJuggler()));
    run.Shot("startup_5_level");

    // The back key asks to quit a level with moves left, and does nothing without moves.
    ASSERT_TRUE(run.StepUntil([root] { return root->GameCanBeTouchable(); }));
    const auto handler = GamePlay::LevelExitHandlerInstance();
    run.App().lifecycle().backKey();
    EXPECT_EQ(handler->QuitRequests(), 1);
    const auto popups = ZestrelGame::PopupsManagerInstance();
    ASSERT_TRUE(popups->IsPopupVisible(PopupId::QUIT_LEVEL_CONFIRMATION_POPUP));
    run.Step(30);
    std::static_pointer_cast<QuitLevelConfirmationPopup>(popups->GetPopupInstance(PopupId::QUIT_LEVEL_CONFIRMATION_POPUP))
        ->OnNoButtonClicked();
    ASSERT_TRUE(run.StepUntil([root] { return root->GameCanBeTouchable(); }));
    EXPECT_FALSE(run.App().lifecycle().exitRequested());
    ZestrelGame::GamePlayParametersInstance()->MovesLeft(0);
    run.App().lifecycle().backKey();
    EXPECT_EQ(handler->QuitRequests(), 1);

    // Back to the menu.
    const auto levelClock = std::make_shared<Probe>();
    ZestrelGame::GamePlayJuggler()->add(levelClock);
    const std::weak_ptr<GamePlay::GamePlay> oldLevel = ZestrelGame::GamePlayInstance();
    handler->LeaveToMenu();
    run.Step(15);
    run.Shot("startup_6_fading_to_menu");
    run.Step(16);
    EXPECT_TRUE(oldLevel.expired());
    EXPECT_EQ(GamePlay::LevelExitHandlerInstance(), nullptr);
    EXPECT_FALSE(ZestrelGame::RootClock()->contains(ZestrelGame::GamePlayJuggler()));
    EXPECT_EQ(ZestrelGame::GamePlayJuggler()->objectCount(), 0u);
    EXPECT_FALSE(HasTexture("gamePlayFX_SD0"));
    ASSERT_TRUE(run.StepUntil(MenuShown));
    EXPECT_TRUE(HasTexture("menu_SD0"));
    EXPECT_TRUE(ZestrelGame::CommonParametersInstance()->UserExitedAtLeastOnceToMenu());
    // The level set the menu to the map.
    EXPECT_TRUE(ZestrelGame::MenuInstance()->GetMapPage()->Attached());
    run.Shot("startup_7_back_on_menu");
}

TEST(StartUpTest, BackKeyRulesOnTheMenu)
{
    GameRun run(GameRun::Variant::Mobile, "android");
    ASSERT_TRUE(run.StepUntil(MenuShown));
    ZestrelGame* root = ZestrelGame::Instance();
    const auto popups = ZestrelGame::PopupsManagerInstance();
    auto& lifecycle = run.App().lifecycle();

    // On the start page the back key asks to quit the game; the popup then holds the lock.
    lifecycle.backKey();
    EXPECT_TRUE(popups->IsPopupVisible(PopupId::QUIT_GAME_CONFIRMATION_POPUP));
    EXPECT_FALSE(root->GameCanBeTouchable());
    EXPECT_FALSE(root->GameRootSprite()->touchable());
    lifecycle.backKey();
    EXPECT_EQ(popups->CurrentlyVisiblePopupsCount(), 1);
    popups->HidePopup(PopupId::QUIT_GAME_CONFIRMATION_POPUP);
    // The lock holds until the hide has ended.
    EXPECT_FALSE(root->GameCanBeTouchable());
    run.Step(40);
    EXPECT_TRUE(root->GameCanBeTouchable());
    EXPECT_TRUE(root->GameRootSprite()->touchable());
    EXPECT_EQ(root->TouchRequests().EntryCount(), 0u);

    // On the map it goes back to the start page.
    const auto menu = ZestrelGame::MenuInstance();
    menu->GetMainPage()->RemoveFromParent();
    menu->GetMapPage()->AddToParent(menu->mSprite);
    // The back key waits for the world's pictures and the arrival's pause.
    ASSERT_TRUE(run.StepUntil([] { return !MapLoader::MapIsLoading(); }));
    ASSERT_TRUE(run.StepUntil([root] { return root->GameCanBeTouchable(); }));
    lifecycle.backKey();
    EXPECT_TRUE(menu->GetMainPage()->main_visible());
    EXPECT_FALSE(menu->GetMapPage()->Attached());
    EXPECT_EQ(ZestrelGame::MenuParametersInstance()->CurrentMenuPage(), MenuPage::MAIN);
    EXPECT_EQ(popups->CurrentlyVisiblePopupsCount(), 0);

    // Ignored while a world loads, the overlay shows, or a switch runs.
    const auto ignored = [&](const char* why) {
        lifecycle.backKey();
        EXPECT_EQ(popups->CurrentlyVisiblePopupsCount(), 0) << why;
    };
    MapLoader::SetMapIsLoading(true);
    ignored("map loading");
    MapLoader::SetMapIsLoading(false);
    MenuParameters::network_activity = true;
    ignored("network overlay");
    MenuParameters::network_activity = false;
    ZestrelGame::GameFlowInstance()->EnterLevel(1);
    run.Step(5);
    ignored("page switch");
    EXPECT_FALSE(lifecycle.exitRequested());
}

// The switch to a level locks the back key; coming back to the menu must unlock it.
TEST(StartUpTest, AfterALevelTheBackKeyOnTheMenuStillLeadsToTheQuitConfirmation)
{
    GameRun run(GameRun::Variant::Mobile, "android");
    ASSERT_TRUE(run.StepUntil(MenuShown));
    ZestrelGame::GameFlowInstance()->EnterLevel(1);
    ASSERT_TRUE(run.StepUntil(GamePlayShown));
    GamePlay::LevelExitHandlerInstance()->LeaveToMenu();
    ASSERT_TRUE(run.StepUntil(MenuShown));

    // The menu may come back on the map, from where the first press goes to the start page;
    // the back key waits for the world's pictures and the arrival's pause.
    const auto root = ZestrelGame::Instance();
    const auto popups = ZestrelGame::PopupsManagerInstance();
    auto& lifecycle = run.App().lifecycle();
    for (int press = 0; press < 2 && !popups->IsPopupVisible(PopupId::QUIT_GAME_CONFIRMATION_POPUP); ++press) {
        ASSERT_TRUE(run.StepUntil([] { return !MapLoader::MapIsLoading(); }));
        // The player closes what the arrival showed (the daily invite) before pressing back.
        ASSERT_TRUE(run.StepUntil([&] {
            popups->HideAllPopups();
            return root->GameCanBeTouchable();
        }));
        lifecycle.backKey();
    }
    EXPECT_TRUE(popups->IsPopupVisible(PopupId::QUIT_GAME_CONFIRMATION_POPUP));
    EXPECT_EQ(popups->CurrentlyVisiblePopupsCount(), 1);
    EXPECT_FALSE(lifecycle.exitRequested());
}

TEST(StartUpTest, TurningTheDeviceLaysOutTheStageThePagesAndTheLoadingScreenAgain)
{
    GameRun run(GameRun::Variant::Mobile, "android");
    ASSERT_TRUE(run.StepUntil(MenuShown));
    // The start page's picture covers the stage whatever its shape.
    const auto page = ZestrelGame::MenuInstance()->GetMainPage()->Container();
    const auto covers = [&page](float w, float h) {
        const engine::Rectangle bounds = page->bounds();
        return bounds.x <= 0.5f && bounds.y <= 0.5f && bounds.x + bounds.width >= w - 0.5f && bounds.y + bounds.height >= h - 0.5f;
    };
    EXPECT_TRUE(covers(320, 480));
    const auto& stage = run.App().stage();
    stage->setViewPort(engine::Rectangle(0, 0, 1136, 640));
    stage->dispatchResize(1136, 640);
    EXPECT_EQ(VisibleStage::Width(), 568);
    EXPECT_EQ(VisibleStage::Height(), 320);
    EXPECT_FLOAT_EQ(stage->stageWidth(), 568);
    EXPECT_TRUE(covers(568, 320));
    const auto& screen = static_cast<MobileLoadingScreen&>(Screen());
    EXPECT_NEAR(screen.Logo()->height(), 160, 0.5);
    // The splash is laid out again too, though it is gone.
    EXPECT_NEAR(run.Mobile().Splash()->width(), 568, 1);
}

TEST(StartUpTest, AndroidKeepsPagesLoadedAndReplaysWithoutLoading)
{
    GameRun run(GameRun::Variant::Mobile, "android");
    ASSERT_TRUE(run.StepUntil(MenuShown));
    ZestrelGame::GameFlowInstance()->EnterLevel(1);
    ASSERT_TRUE(run.StepUntil(GamePlayShown));
    EXPECT_TRUE(HasTexture("menu_SD0"));
    EXPECT_TRUE(HasTexture("gamePlayFX_SD0"));

    // A replay rebuilds the level page behind the fade, loading nothing.
    const std::weak_ptr<GamePlay::GamePlay> first = ZestrelGame::GamePlayInstance();
    bool loadingShown = false;
    ZestrelGame::GameFlowInstance()->EnterLevel(2);
    ASSERT_TRUE(run.StepUntil([&] {
        loadingShown = loadingShown || Screen().IsShown();
        return !first.lock() && GamePlayShown() && CommonParameters::CanUseBackButton();
    }));
    EXPECT_FALSE(loadingShown);
    EXPECT_EQ(ZestrelGame::GamePlayParametersInstance()->CurrentLevelNum(), 2);

    // Returning to the menu queues nothing: no loading screen, the page is built at once.
    GamePlay::LevelExitHandlerInstance()->LeaveToMenu();
    ASSERT_TRUE(run.StepUntil([&] {
        loadingShown = loadingShown || Screen().IsShown();
        return MenuShown();
    }));
    EXPECT_FALSE(loadingShown);
    EXPECT_TRUE(HasTexture("gamePlayFX_SD0"));
}

TEST(StartUpTest, WebVariantShowsItsProgressBarAndReachesTheMap)
{
    GameRun run(GameRun::Variant::Web, "android", 760, 650);
    EXPECT_FALSE(ZestrelGame::IsMobile());
    ASSERT_TRUE(run.StepUntil([] {
        ZestrelGame* root = ZestrelGame::Instance();
        return root && root->PageLoader() && Screen().IsShown() && Screen().Progress() > 0.3;
    }));
    const auto& screen = static_cast<WebLoadingScreen&>(Screen());
    EXPECT_GT(screen.FillWidth(), 10);
    EXPECT_LT(screen.FillWidth(), WebLoadingScreen::INNER_MAX_WIDTH);
    run.Shot("startup_web_loading");
    ASSERT_TRUE(run.StepUntil(MenuShown));
    EXPECT_TRUE(ZestrelGame::MenuInstance()->GetMapPage()->Attached());
    // The store's entry is the root's on every platform; the web buys through the page.
    EXPECT_TRUE(ZestrelGame::MobileBillingInstance());
    run.Shot("startup_web_map");

    // The map's own loading screen, from the shared popup assets, over the map's container.
    WebMapLoaderLoadingScreen mapScreen;
    mapScreen.SetParentSprite(ZestrelGame::MenuInstance()->GetMapPage()->Container());
    mapScreen.ShowInstant();
    run.Step();
    EXPECT_TRUE(mapScreen.IsShown());
    EXPECT_FLOAT_EQ(mapScreen.Cover()->alpha(), 0);
    run.Shot("startup_web_map_loading");
    int hided = 0;
    mapScreen.CallBackOnHided([&] { ++hided; });
    mapScreen.Hide();
    run.Step(31);
    EXPECT_EQ(hided, 1);
    EXPECT_FALSE(mapScreen.IsShown());
    mapScreen.Delete();
}

} // namespace
