// The browser's Back: during a level the game takes it and asks whether to quit, as a
// device's back key does; on the map it leaves the step to the page.
#include "../Menu/MapRun.h"

#include "Controllers/GameFlow.h"
#include "GamePlay/GamePlay.h"
#include "engine/bridge/DesktopPageBridge.h"
#include "support/SyntheticTouches.h"

#include <gtest/gtest.h>

#include <memory>

using namespace zestrel::test;

namespace {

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

} // namespace
