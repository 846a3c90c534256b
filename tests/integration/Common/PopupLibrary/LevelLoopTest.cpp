/*
 * Plays whole rounds of the level loop in both variants, from the map through the enter popup and
 * the goals banner to a win or a loss and what follows. The fixture brings the game to a settled
 * menu page with a user and no server, and its helpers wait for a popup to take touches before
 * tapping its buttons. The level's end is triggered through the exit handler instead of by play.
 * Each test reads the user record before entering the level and compares it afterwards, so that
 * read has to come first.
 */
#include "levelplay/GameRun.h"
#include "support/SyntheticTouches.h"

#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Common/PopupLibrary/LevelPopups/LevelEnterPopup.h"
#include "Common/PopupLibrary/LevelPopups/LevelFailedPopup.h"
#include "Common/PopupLibrary/LevelPopups/LevelTakenPopup.h"
#include "Common/PopupLibrary/LevelPopups/Star.h"
#include "Common/PopupLibrary/Notices/QuitLevelConfirmationPopup.h"
#include "Common/PopupLibrary/Notices/ReshuffleImpossiblePopup.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/PopupsBase/TiledButton3.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/LevelExitHandler/LevelExitHandler.h"
#include "Menu/MapLoader.h"
#include "Menu/Menu.h"
#include "Model/GameDates.h"
#include "TopMostFade.h"
#include "ZestrelGame.h"
#include "engine/display/Stage.h"

#include <gtest/gtest.h>

namespace {

using zestrel::test::GameRun;
using zestrel::test::SyntheticTouches;

// Polled every frame from the very start, so the root is fetched anew and checked for null before
// anything else is asked of it. A page counts only once its fade is over, and the menu page also
// needs its Menu instance, which the tests use right away.
bool Settled(int page)
{
    ZestrelGame* root = ZestrelGame::Instance();
    return root && root->FirstLoadingHasOccurred() && root->CurrentPage() == page && !root->Fade()->IsFading()
        && (page != ZestrelGame::MENU_PAGE || ZestrelGame::MenuInstance());
}

// The level loop as a player plays it: taps on the popups' buttons, a scripted end of the level.
class LevelLoopTest : public ::testing::TestWithParam<GameRun::Variant> {
protected:
    void SetUp() override
    {
        const bool web = GetParam() == GameRun::Variant::Web;
        run = std::make_unique<GameRun>(GetParam(), "android", web ? 760 : 640, web ? 650 : 960);
        touches = std::make_unique<SyntheticTouches>(run->App().touchProcessor());
        // A fatal failure here ends SetUp, and gtest then skips the test body, so no test runs on
        // a half-loaded game.
        ASSERT_TRUE(run->StepUntil([] { return Settled(ZestrelGame::MENU_PAGE); }, 900));
        // A new guest, as the start page's play button leaves it without a server.
        if (!GameDates::getInstance()->user) {
            // Made only when startup left no user. The single score entry stands for the first
            // level, still open: the list is one longer than the number of levels won, which the
            // win test checks again.
            GameDates::getInstance()->user = std::make_shared<User>();
        GameDates::getInstance()->user->user_id = "guest-1";
        GameDates::getInstance()->user->life = GameDates::FULL_LIVES;
        GameDates::getInstance()->user->SetScores({LevelConf{}});
        }
        run->Step(10);
        popups = ZestrelGame::PopupsManagerInstance();
        model = GameDates::getInstance();
        // No game server here: the record changes on the device only (the web would ask
        // the player to reload the page after a refused write).
        model->server = nullptr;
        prefix = GetParam() == GameRun::Variant::Mobile ? "mobile_" : "web_";
    }
    // Taps the centre of the object's bounds on the stage: a box at 100,200 of 80x40 is tapped at
    // 140,220. The object must be on the stage and at rest, since the position is read once,
    // before the press. Press and release each get a frame of their own.
    void TapOn(const std::shared_ptr<engine::DisplayObject>& object)
    {
        engine::Rectangle box;
        object->getBounds(object->stage(), box);
        const float x = box.x + box.width / 2;
        const float y = box.y + box.height / 2;
        touches->press(x, y);
        run->Step();
        touches->release(x, y);
        run->Step();
    }
    bool WaitShown(int id)
    {
        // Shown and its show tween over: the layer takes touches again.
        return run->StepUntil([&] { return popups->IsPopupCurrentlyVisible(id) && popups->Sprite()->touchable(); });
    }
    // The cast is unchecked, so the id and T must belong together.
    template <class T>
    std::shared_ptr<T> Instance(int id)
    {
        return std::static_pointer_cast<T>(popups->GetPopupInstance(id));
    }
    // Menu page → enter popup → Play → banner → level page.
    void EnterOpenLevel(const std::string& shot)
    {
        // The player first closes what the map's arrival showed (invites, news).
        ASSERT_TRUE(run->StepUntil([&] {
            // Hiding is repeated on each poll because an arrival popup may still come up while the
            // map is loading.
            popups->HideAllPopups();
            return !MapLoader::MapIsLoading() && ZestrelGame::Instance()->GameCanBeTouchable();
        }));
        ZestrelGame::MenuInstance()->OpenLevelEnterPopup();
        ASSERT_TRUE(WaitShown(PopupId::LEVEL_ENTER_POPUP));
        run->Shot(prefix + shot);
        TapOn(Instance<LevelEnterPopup>(PopupId::LEVEL_ENTER_POPUP)->PlayButton());
        PlayFromBanner();
    }
    // Expects Play to have been tapped already. Both the first entry and the replay after a loss
    // come through here.
    void PlayFromBanner()
    {
        ASSERT_TRUE(WaitShown(PopupId::GOALS_MESSAGE_NOTIFICATION)) << "the banner opens the level";
        EXPECT_EQ(ZestrelGame::Instance()->CurrentPage(), ZestrelGame::GAMEPLAY_PAGE);
        run->Step(20);
        run->Shot(prefix + "popup_goals_banner");
        // A touch near the screen's corner, aimed at no button, is enough to dismiss the banner.
        // The wait below runs the frames after the release.
        touches->press(20, 20);
        run->Step();
        touches->release(20, 20);
        ASSERT_TRUE(run->StepUntil([&] { return popups->CurrentlyVisiblePopupsCount() == 0; }));
        // The banner being gone is not enough: the game itself must accept touches before a test
        // goes on.
        ASSERT_TRUE(run->StepUntil([] { return ZestrelGame::Instance()->GameCanBeTouchable(); }));
    }

    // Members are destroyed in reverse order, so the touches, which are built on the run's touch
    // processor, go before the run does.
    std::unique_ptr<GameRun> run;
    std::unique_ptr<SyntheticTouches> touches;
    std::shared_ptr<PopupsManager> popups;
    std::shared_ptr<GameDates> model;
    std::string prefix;
};

TEST_P(LevelLoopTest, AWinEndsWithTheCaptionAndTheCompletePopupThenContinueGoesToTheMenu)
{
    // The user's level is the last one won, so the open one is the next. With 4 won, level 5 is
    // played; after the win the record says 5, the stars are at index 4 and the list holds 6
    // entries.
    const int level = model->user->level + 1;
    EnterOpenLevel("popup_level_enter");

    EXPECT_EQ(MenuParameters::last_opened_level, level) << "the map's last opened level at entry";
    // Needs the level page to be up, so it comes after the entry.
    GamePlay::LevelExitHandlerInstance()->ForceLevelWin();
    ASSERT_TRUE(WaitShown(PopupId::LEVEL_END_NOTIFICATION_POPUP));
    run->Shot(prefix + "popup_level_end_cleared");
    ASSERT_TRUE(WaitShown(PopupId::LEVEL_TAKEN_POPUP));
    // The stars come in one by one; by now the left one's burst flies out.
    run->Step(28);
    run->Shot(prefix + "popup_level_taken_burst");
    // 72 frames after the popup was ready, for a shot later than the burst.
    run->Step(44);
    run->Shot(prefix + "popup_level_taken");
    const auto taken = Instance<LevelTakenPopup>(PopupId::LEVEL_TAKEN_POPUP);
    EXPECT_GE(taken->Stars(), 1);
    EXPECT_TRUE(taken->StarWidgets()[0]->visible());

    EXPECT_EQ(model->user->level, level) << "the win is on the player's record";
    EXPECT_GE(model->user->scores()[static_cast<size_t>(level - 1)].earned, 1);
    EXPECT_EQ(model->user->scores().size(), static_cast<size_t>(level + 1));

    TapOn(taken->ContinueButton());
    ASSERT_TRUE(run->StepUntil([] { return Settled(ZestrelGame::MENU_PAGE); }, 900));
    EXPECT_EQ(popups->CurrentlyVisiblePopupsCount(), 0);
    EXPECT_TRUE(ZestrelGame::CommonParametersInstance()->UserExitedAtLeastOnceToMenu());
}

TEST_P(LevelLoopTest, ALossEndsWithTheFailedPopupAndTryAgainBringsBackTheEnterPopup)
{
    const int level = model->user->level + 1;
    // Read before the entry, so the later check covers the whole way: a life taken both on
    // entering and on losing would show up as two.
    const int lives = model->user->life;
    EnterOpenLevel("popup_level_enter_open");

    const auto handler = GamePlay::LevelExitHandlerInstance();
    // Each variant loses by a different road, mobile by confirming the quit and web by a reshuffle
    // that cannot be done. Both must arrive at the same failed popup.
    if (GetParam() == GameRun::Variant::Mobile) {
        handler->OnQuitPressed();
        ASSERT_TRUE(WaitShown(PopupId::QUIT_LEVEL_CONFIRMATION_POPUP));
        run->Shot(prefix + "popup_quit_level");
        TapOn(Instance<QuitLevelConfirmationPopup>(PopupId::QUIT_LEVEL_CONFIRMATION_POPUP)->YesButton());
    } else {
        handler->OnReshuffleIsImpossible();
        ASSERT_TRUE(WaitShown(PopupId::RESHUFFLE_IMPOSSIBLE_POPUP));
        run->Shot(prefix + "popup_reshuffle_impossible");
        TapOn(Instance<ReshuffleImpossiblePopup>(PopupId::RESHUFFLE_IMPOSSIBLE_POPUP)->OkButton());
    }
    ASSERT_TRUE(WaitShown(PopupId::LEVEL_FAILED_POPUP));
    run->Shot(prefix + "popup_level_failed");
    EXPECT_EQ(model->user->life, lives - 1) << "the loss took a life";
    // A loss leaves the count of won levels as it was, so the same level stays open.
    EXPECT_EQ(model->user->level, level - 1);

    const auto failed = Instance<LevelFailedPopup>(PopupId::LEVEL_FAILED_POPUP);
    TapOn(failed->RetryButton());
    ASSERT_TRUE(WaitShown(PopupId::LEVEL_ENTER_POPUP));
    const auto enter = Instance<LevelEnterPopup>(PopupId::LEVEL_ENTER_POPUP);
    EXPECT_EQ(enter->LevelNumber(), level);
    EXPECT_TRUE(enter->Retry());
    EXPECT_EQ(ZestrelGame::Instance()->CurrentPage(), ZestrelGame::GAMEPLAY_PAGE) << "over the level page";
    run->Step(40);
    run->Shot(prefix + "popup_level_enter_retry");

    // A level beyond the open one is clamped to it; a record without a level changes nothing.
    popups->HidePopup(PopupId::LEVEL_ENTER_POPUP);
    ASSERT_TRUE(run->StepUntil([&] { return popups->CurrentlyVisiblePopupsCount() == 0; }));
    // With level 1 open this asks for 41 and must get 1. No retry argument is given, so the flag
    // left from Try Again has to fall back to false on the same popup instance. Both are checked
    // without a frame in between: the arguments must take effect within the call.
    popups->ShowPopup(PopupId::LEVEL_ENTER_POPUP, PopupArgs{{"level_number", level + 40}});
    EXPECT_EQ(enter->LevelNumber(), level);
    EXPECT_FALSE(enter->Retry());
    // Level 0 names no level, so the whole call is ignored, including its retry flag.
    enter->ReInitPopup(PopupArgs{{"level_number", 0}, {"retry", true}});
    EXPECT_FALSE(enter->Retry());
    ASSERT_TRUE(WaitShown(PopupId::LEVEL_ENTER_POPUP));

    // Play again enters the same level anew.
    TapOn(enter->PlayButton());
    // The page is the level page already, so here it is the banner's return that shows the level
    // was entered anew.
    PlayFromBanner();
}

INSTANTIATE_TEST_SUITE_P(Variants, LevelLoopTest, ::testing::Values(GameRun::Variant::Mobile, GameRun::Variant::Web),
    [](const auto& info) { return info.param == GameRun::Variant::Mobile ? "Mobile" : "Web"; });

} // namespace
