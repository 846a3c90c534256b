// The web variant in a desktop window of another shape than the page's game: all of the
// game shows, unstretched, between black bars, and its buttons take taps where they are drawn.
#include "../Menu/MapRun.h"

#include "Common/Constants/CommonConstants.h"
#include "Common/GameOptions/VisibleStage.h"
#include "Common/PopupsBase/SimpleButton.h"
#include "Menu/MapPage/UserInterface/WebUserInterface.h"
#include "Menu/MapPlayerData.h"
#include "engine/display/Stage.h"
#include "support/SyntheticTouches.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace zestrel::test;

namespace {

struct Window {
    const char* name;
    int width;
    int height;
};

class WebWindowTest : public ::testing::TestWithParam<Window> {};

TEST_P(WebWindowTest, TheGameShowsWholeAndUnstretchedAndTakesTapsWhereItIsDrawn)
{
    const Window window = GetParam();
    MapPlayerData::Reset();
    GameRun run(GameRun::Variant::Web, "android", window.width, window.height);
    ASSERT_TRUE(EnterTheMap(run, GameRun::Variant::Web, 3));
    const auto stage = run.App().stage();
    // One stage point is as wide as it is high on the screen.
    const double xScale = stage->viewPort().width / stage->stageWidth();
    const double yScale = stage->viewPort().height / stage->stageHeight();
    EXPECT_NEAR(xScale, yScale, 0.01) << "the picture is stretched";
    // The game keeps its own size, all of it inside the window.
    EXPECT_EQ(VisibleStage::Width(), CommonConstants::WEB_STAGE_WIDTH);
    EXPECT_EQ(VisibleStage::Height(), CommonConstants::WEB_STAGE_HEIGHT);
    const auto root = ZestrelGame::Instance();
    EXPECT_GE(root->x(), 0);
    EXPECT_GE(root->y(), 0);
    EXPECT_NEAR(root->x() * 2 + CommonConstants::WEB_STAGE_WIDTH, stage->stageWidth(), 1);
    EXPECT_NEAR(root->y() * 2 + CommonConstants::WEB_STAGE_HEIGHT, stage->stageHeight(), 1);
    // A tap on the music switch where it is drawn switches the music off.
    const auto bar = std::static_pointer_cast<WebUserInterface>(
        ZestrelGame::MenuInstance()->GetMapPage()->MapUserInterfaceInstance());
    const auto music = bar->MusicOnButton();
    ASSERT_TRUE(music && music->visible());
    engine::Rectangle box;
    music->getBounds(stage, box);
    SyntheticTouches touches(run.App().touchProcessor());
    touches.press(box.x + box.width / 2, box.y + box.height / 2);
    run.Step();
    touches.release(box.x + box.width / 2, box.y + box.height / 2);
    run.Step(10);
    EXPECT_FALSE(root->MusicEnabled());
    run.Shot(std::string("web_window_") + window.name);
}

INSTANTIATE_TEST_SUITE_P(Windows, WebWindowTest,
    ::testing::Values(Window{"760x650", 760, 650}, Window{"1000x760", 1000, 760}, Window{"1280x1000", 1280, 1000},
        Window{"760x1000", 760, 1000}),
    [](const ::testing::TestParamInfo<Window>& info) { return std::string(info.param.name); });

} // namespace
