// The browser's Back: during a level the game takes it and asks whether to quit, as a
// device's back key does; on the map it leaves the step to the page. Escape in the desktop
// window is that Back: it never closes the game unasked.
#include "../Menu/MapRun.h"

#include "Common/PopupLibrary/LevelPopups/LevelEnterPopup.h"
#include "Common/PopupLibrary/Notices/QuitLevelConfirmationPopup.h"
#include "Controllers/GameFlow.h"
#include "Menu/MenuPopups.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/LevelExitHandler/LevelExitHandler.h"
#include "GamePlay/Tutorials/SwapTutorial.h"
#include "GamePlay/Tutorials/Tutorials.h"
#include "engine/bridge/DesktopPageBridge.h"
#include "support/SyntheticTouches.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

using namespace zestrel::test;

namespace {

// A press of Escape as the window's event queue brings it.
void PressEscape()
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = SDLK_ESCAPE;
    event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&event);
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    SDL_PushEvent(&event);
}

// Into level 5, its goals sent away, the level taking touches.
::testing::AssertionResult IntoALevel(GameRun& run)
{
    MenuParameters::last_opened_level = 5;
    ZestrelGame::GameFlowInstance()->EnterLevel(5);
    if (!run.StepUntil([] { return ZestrelGame::GamePlayInstance() != nullptr; }, 1800))
        return ::testing::AssertionFailure() << "the level never came";
    const auto popups = ZestrelGame::PopupsManagerInstance();
    if (!run.StepUntil([&] { return popups->IsPopupCurrentlyVisible(PopupId::GOALS_MESSAGE_NOTIFICATION); }, 900))
        return ::testing::AssertionFailure() << "the goals never showed";
    run.Step(20);
    SyntheticTouches touches(run.App().touchProcessor());
    touches.press(20, 20);
    run.Step();
    touches.release(20, 20);
    if (!run.StepUntil([&] {
            return popups->CurrentlyVisiblePopupsCount() == 0 && ZestrelGame::Instance()->GameCanBeTouchable();
        }, 900))
        return ::testing::AssertionFailure() << "the level never took touches";
    run.Step(30);
    return ::testing::AssertionSuccess();
}

struct WindowSize {
    int width;
    int height;
};

class WebEscapeTest : public ::testing::TestWithParam<WindowSize> {};

TEST_P(WebEscapeTest, EscapeInTheDesktopWindowAsksToQuitALevelAndNeverClosesTheGame)
{
    const auto page = std::make_shared<engine::DesktopPageBridge>();
    engine::PageBridge::setInstance(page);
    const auto [width, height] = GetParam();
    GameRun run(GameRun::Variant::Web, "android", width, height);
    ASSERT_TRUE(EnterTheMap(run, GameRun::Variant::Web, 5));
    const auto& lifecycle = run.App().lifecycle();
    const auto popups = ZestrelGame::PopupsManagerInstance();

    // On the map there is no page to go back to: the window stays, nothing opens.
    PressEscape();
    run.Step(30);
    EXPECT_FALSE(lifecycle.exitRequested()) << "Escape closed the game from the map";
    EXPECT_EQ(popups->CurrentlyVisiblePopupsCount(), 0);

    ASSERT_TRUE(IntoALevel(run));
    const auto level = ZestrelGame::GamePlayInstance();
    const auto handler = GamePlay::LevelExitHandlerInstance();
    const int lives = GameDates::getInstance()->user->life;
    PressEscape();
    ASSERT_TRUE(run.StepUntil([&] { return popups->IsPopupCurrentlyVisible(PopupId::QUIT_LEVEL_CONFIRMATION_POPUP); }, 120))
        << "Escape did not ask whether to quit";
    EXPECT_FALSE(lifecycle.exitRequested()) << "Escape closed the game in a level";
    EXPECT_EQ(handler->QuitRequests(), 1);
    run.Step(30);
    run.Shot("web_escape_in_level_" + std::to_string(width) + "x" + std::to_string(height));

    // The player stays: the same attempt goes on, nothing counted against it.
    const auto quit = std::static_pointer_cast<QuitLevelConfirmationPopup>(
        popups->GetPopupInstance(PopupId::QUIT_LEVEL_CONFIRMATION_POPUP));
    TapOn(run, quit->NoButton());
    ASSERT_TRUE(run.StepUntil([&] {
        return popups->CurrentlyVisiblePopupsCount() == 0 && ZestrelGame::Instance()->GameCanBeTouchable();
    }, 300));
    run.Step(60);
    EXPECT_EQ(ZestrelGame::GamePlayInstance(), level) << "the level was left";
    EXPECT_EQ(GameDates::getInstance()->user->life, lives) << "the attempt cost a life";
    EXPECT_EQ(ZestrelGame::GameFlowInstance()->LastExitRecord(), nullptr) << "the attempt was counted";
    EXPECT_FALSE(lifecycle.exitRequested());
    engine::PageBridge::setInstance(nullptr);
}

// The desktop window's usual size and the two larger ones players open it at.
INSTANTIATE_TEST_SUITE_P(Sizes, WebEscapeTest,
    ::testing::Values(WindowSize{760, 650}, WindowSize{1000, 760}, WindowSize{1280, 1000}),
    [](const ::testing::TestParamInfo<WindowSize>& size) {
        return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
    });

TEST(WebHistoryBackTest, TheBrowsersBackAsksToQuitALevelAndLeavesTheMapToThePage)
{
    const auto page = std::make_shared<engine::DesktopPageBridge>();
    engine::PageBridge::setInstance(page);
    GameRun run(GameRun::Variant::Web, "android", 760, 650);
    ASSERT_TRUE(EnterTheMap(run, GameRun::Variant::Web, 5));
    EXPECT_EQ(page->invokeCallback(ZestrelGame::HISTORY_BACK_CALLBACK), false) << "on the map the page goes back";

    // A level without a lesson.
    MenuParameters::last_opened_level = 5;
    ZestrelGame::GameFlowInstance()->EnterLevel(5);
    ASSERT_TRUE(run.StepUntil([] { return ZestrelGame::GamePlayInstance() != nullptr; }, 1800));
    // The level's goals come, and a tap sends them away.
    const auto popups = ZestrelGame::PopupsManagerInstance();
    ASSERT_TRUE(run.StepUntil([&] { return popups->IsPopupCurrentlyVisible(PopupId::GOALS_MESSAGE_NOTIFICATION); }, 900));
    run.Step(20);
    SyntheticTouches touches(run.App().touchProcessor());
    touches.press(20, 20);
    run.Step();
    touches.release(20, 20);
    ASSERT_TRUE(run.StepUntil([&] {
        return popups->CurrentlyVisiblePopupsCount() == 0 && ZestrelGame::Instance()->GameCanBeTouchable();
    }, 900));
    run.Step(30);
    EXPECT_EQ(page->invokeCallback(ZestrelGame::HISTORY_BACK_CALLBACK), true) << "in a level the game takes the Back";
    EXPECT_TRUE(run.StepUntil([&] { return popups->IsPopupVisible(PopupId::QUIT_LEVEL_CONFIRMATION_POPUP); }, 60));
    EXPECT_NE(ZestrelGame::GamePlayInstance(), nullptr) << "still in the level";
    run.Step(30);
    run.Shot("web_history_back_in_level");
    engine::PageBridge::setInstance(nullptr);
}

// The first lesson holds the whole level for its first moments: a Back then is kept for the
// moment the level takes touches again, not lost.
TEST(WebHistoryBackTest, TheBrowsersBackDuringALessonsFirstMomentsAsksToQuitOnceTheLessonShows)
{
    const auto page = std::make_shared<engine::DesktopPageBridge>();
    engine::PageBridge::setInstance(page);
    GameRun run(GameRun::Variant::Web, "android", 760, 650);
    ASSERT_TRUE(EnterTheMap(run, GameRun::Variant::Web, 1));
    MenuParameters::last_opened_level = 1;
    ZestrelGame::GameFlowInstance()->EnterLevel(1);
    const auto lesson = [] {
        const auto tutorials = GamePlay::TutorialsInstance();
        return tutorials ? std::dynamic_pointer_cast<BasicMechanicsTutorial>(tutorials->Lesson()) : nullptr;
    };
    ASSERT_TRUE(run.StepUntil([&] { return lesson() && lesson()->IsActive(); }, 1800));
    const auto popups = ZestrelGame::PopupsManagerInstance();
    ASSERT_FALSE(ZestrelGame::Instance()->GameCanBeTouchable()) << "the lesson fades in with the level held";
    ASSERT_EQ(popups->CurrentlyVisiblePopupsCount(), 0);
    EXPECT_EQ(page->invokeCallback(ZestrelGame::HISTORY_BACK_CALLBACK), true);
    EXPECT_EQ(page->invokeCallback(ZestrelGame::HISTORY_BACK_CALLBACK), true) << "a second Back meanwhile";
    ASSERT_TRUE(run.StepUntil([&] { return popups->IsPopupVisible(PopupId::QUIT_LEVEL_CONFIRMATION_POPUP); }, 180))
        << "the Back was lost";
    EXPECT_EQ(popups->CurrentlyVisiblePopupsCount(), 1) << "one confirmation for both";
    EXPECT_TRUE(lesson()->IsActive());
    run.Step(30);
    run.Shot("web_history_back_in_lesson");

    // Behind a popup the Back does nothing, now or later.
    popups->HideAllPopups();
    ASSERT_TRUE(run.StepUntil([&] {
        return popups->CurrentlyVisiblePopupsCount() == 0 && ZestrelGame::Instance()->GameCanBeTouchable();
    }, 300));
    popups->ShowPopup(PopupId::PURCHASE_FAILED_POPUP);
    ASSERT_FALSE(ZestrelGame::Instance()->GameCanBeTouchable());
    EXPECT_EQ(page->invokeCallback(ZestrelGame::HISTORY_BACK_CALLBACK), true);
    popups->HideAllPopups();
    ASSERT_TRUE(run.StepUntil([&] { return ZestrelGame::Instance()->GameCanBeTouchable(); }, 300));
    run.Step(30);
    EXPECT_FALSE(popups->IsPopupVisible(PopupId::QUIT_LEVEL_CONFIRMATION_POPUP));
    engine::PageBridge::setInstance(nullptr);
}

// From the level popup's Play until the level shows, the level is on its way: a Back then is
// the game's, kept and asked once the level shows; one that comes after a closed popup is the
// page's.
TEST(WebHistoryBackTest, ABackWhileALevelIsBeingEnteredIsAskedOnceTheLevelShows)
{
    const auto page = std::make_shared<engine::DesktopPageBridge>();
    engine::PageBridge::setInstance(page);
    GameRun run(GameRun::Variant::Web, "android", 760, 650);
    ASSERT_TRUE(EnterTheMap(run, GameRun::Variant::Web, 1));
    const auto popups = ZestrelGame::PopupsManagerInstance();
    const auto back = [&] { return page->invokeCallback(ZestrelGame::HISTORY_BACK_CALLBACK) == true; };
    const auto levelPopup = [&] {
        return std::dynamic_pointer_cast<LevelEnterPopup>(popups->GetPopupInstance(PopupId::LEVEL_ENTER_POPUP));
    };
    const auto openLevelPopup = [&] {
        MenuPopups::Queue(PopupId::LEVEL_ENTER_POPUP, {{"level_number", 1}});
        return run.StepUntil([&] {
            return popups->IsPopupCurrentlyVisible(PopupId::LEVEL_ENTER_POPUP) && popups->Sprite()->touchable();
        }, 300);
    };

    // Closed without playing: nothing is on its way and the page takes the Back.
    ASSERT_TRUE(openLevelPopup());
    levelPopup()->OnClosePressed();
    ASSERT_TRUE(run.StepUntil([&] { return popups->CurrentlyVisiblePopupsCount() == 0; }, 300));
    EXPECT_FALSE(back()) << "back on the map after a closed popup";

    ASSERT_TRUE(openLevelPopup());
    levelPopup()->OnPlayPressed();
    EXPECT_TRUE(back()) << "while the level popup hides";
    ASSERT_TRUE(run.StepUntil([] {
        return !ZestrelGame::PopupsManagerInstance()->IsPopupCurrentlyVisible(PopupId::LEVEL_ENTER_POPUP);
    }, 300));
    run.Step(5);
    ASSERT_EQ(ZestrelGame::GamePlayInstance(), nullptr) << "the level is still loading";
    EXPECT_TRUE(back()) << "while the level loads";
    ASSERT_TRUE(run.StepUntil([] { return ZestrelGame::GamePlayInstance() != nullptr; }, 1800));
    ASSERT_TRUE(run.StepUntil([&] { return popups->IsPopupVisible(PopupId::QUIT_LEVEL_CONFIRMATION_POPUP); }, 600))
        << "the Back was lost";
    EXPECT_EQ(popups->CurrentlyVisiblePopupsCount(), 1) << "one confirmation for both";
    run.Step(30);
    run.Shot("web_history_back_while_entering");

    // Kept for that level only: declined and played on, no second confirmation comes.
    popups->HideAllPopups();
    ASSERT_TRUE(run.StepUntil([&] {
        return popups->CurrentlyVisiblePopupsCount() == 0 && ZestrelGame::Instance()->GameCanBeTouchable();
    }, 300));
    run.Step(60);
    EXPECT_FALSE(popups->IsPopupVisible(PopupId::QUIT_LEVEL_CONFIRMATION_POPUP));
    engine::PageBridge::setInstance(nullptr);
}

// A Back kept while the level popup hid after Play, for a level that never came (no lives
// left: the buy-life popup comes in its place), is dropped: the next level the player enters
// does not ask whether to quit.
TEST(WebHistoryBackTest, ABackKeptForALevelThatNeverCameIsNotAskedInTheNextLevel)
{
    const auto page = std::make_shared<engine::DesktopPageBridge>();
    engine::PageBridge::setInstance(page);
    GameRun run(GameRun::Variant::Web, "android", 760, 650);
    ASSERT_TRUE(EnterTheMap(run, GameRun::Variant::Web, 5));
    const auto popups = ZestrelGame::PopupsManagerInstance();
    const auto& user = GameDates::getInstance()->user;
    const int lives = user->life;
    // Out of lives with the refill period just begun, so the lives clock gives none back.
    user->life = 0;
    user->time_act = GameDates::getInstance()->LivesClock();
    MenuPopups::Queue(PopupId::LEVEL_ENTER_POPUP, {{"level_number", 5}});
    ASSERT_TRUE(run.StepUntil([&] {
        return popups->IsPopupCurrentlyVisible(PopupId::LEVEL_ENTER_POPUP) && popups->Sprite()->touchable();
    }, 300));
    std::dynamic_pointer_cast<LevelEnterPopup>(popups->GetPopupInstance(PopupId::LEVEL_ENTER_POPUP))->OnPlayPressed();
    EXPECT_EQ(page->invokeCallback(ZestrelGame::HISTORY_BACK_CALLBACK), true) << "kept while the level popup hides";
    ASSERT_TRUE(run.StepUntil([&] { return popups->IsPopupCurrentlyVisible(PopupId::BUY_LIFE_POPUP); }, 300))
        << "no lives, yet no offer of lives";
    run.Step(30);
    EXPECT_EQ(ZestrelGame::GamePlayInstance(), nullptr);
    EXPECT_FALSE(popups->IsPopupVisible(PopupId::QUIT_LEVEL_CONFIRMATION_POPUP));
    run.Shot("web_history_back_without_lives");
    // Closed: the level popup the offer came from comes back, and is closed too.
    for (int closing = 0; closing < 3 && popups->CurrentlyVisiblePopupsCount() > 0; ++closing) {
        popups->HideAllPopups();
        run.Step(90);
    }
    ASSERT_EQ(popups->CurrentlyVisiblePopupsCount(), 0);
    EXPECT_EQ(ZestrelGame::GamePlayInstance(), nullptr);

    // Lives again, and into a level: it plays on, nothing asks to quit it.
    user->life = lives;
    user->time_act = 0;
    ASSERT_TRUE(IntoALevel(run));
    run.Step(60);
    EXPECT_FALSE(popups->IsPopupVisible(PopupId::QUIT_LEVEL_CONFIRMATION_POPUP)) << "the dropped Back was asked";
    EXPECT_EQ(popups->CurrentlyVisiblePopupsCount(), 0);
    EXPECT_TRUE(ZestrelGame::Instance()->GameCanBeTouchable());
    engine::PageBridge::setInstance(nullptr);
}

} // namespace
