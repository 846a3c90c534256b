// The winter location opened over the live map as a player meets it, in both variants and
// orientations: its picture over the whole stage, ten checkpoints on screen and a tap that
// asks for the level.
#include "levelplay/GameRun.h"
#include "MapRun.h"

#include "BonusLocation/CheckPoint.h"
#include "BonusLocation/ChristmasLocation.h"
#include "Common/Constants/MenuConstants.h"
#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Common/GameOptions/VisibleStage.h"
#include "Common/PopupLibrary/PopupId.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/Resources/MenuResources.h"
#include "Menu/MainPage.h"
#include "Menu/MapPage.h"
#include "Menu/MapPlayerData.h"
#include "Menu/Menu.h"
#include "Model/GameDates.h"
#include "ZestrelGame.h"
#include "engine/display/Image.h"
#include "engine/geom/Rectangle.h"
#include "support/SyntheticTouches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zestrel::test::GameRun;
using zestrel::test::MapReady;

using Screen = zestrel::test::MapScreen;

// Glow, ornament, wreath, number and empty star; ornament and number with the stars; the
// ornament under its frost.
size_t ImagesOf(const CheckPoint& point)
{
    if (point.State == MenuConstants::LEVEL_CURRENT_STATE)
        return 5;
    if (point.State == MenuConstants::LEVEL_PASSED_STATE)
        return 2 + static_cast<size_t>(point.StarsCount);
    return 2;
}

// One screen a process: a second game run in one process draws the first run's sheets.
class BonusLocationTest : public ::testing::TestWithParam<Screen> {};

TEST_P(BonusLocationTest, TheWinterLocationCoversTheStageShowsItsCheckpointsAndATapAsksForTheLevel)
{
    const Screen& screen = GetParam();
    {
        MapPlayerData::Reset();
        GameRun run(screen.variant, "android", screen.width, screen.height);
        if (screen.variant == GameRun::Variant::Mobile) {
            ASSERT_TRUE(run.StepUntil([] { return ZestrelGame::MenuInstance() && ZestrelGame::MenuInstance()->GetMainPage()->main_visible(); }));
            zestrel::test::ReturningPlayer(1);
            ZestrelGame::MenuInstance()->OnMainPagePlayTriggered();
        }
        ASSERT_TRUE(run.StepUntil(MapReady, 900));
        // The arrival queues its popups after a pause: let them come, then close them.
        run.Step(60);
        ZestrelGame::PopupsManagerInstance()->HideAllPopups();
        run.Step(40);
        // Two levels played, the third to play.
        ChristmasLocation::SetScoresForTests({3, 2});
        const auto page = ZestrelGame::MenuInstance()->GetMapPage();
        // The location's big picture comes with the location, not with the map.
        EXPECT_FALSE(ZestrelGame::MenuResourcesInstance()->GetTextureByName("ca_map_bg"));
        page->LoadBonusLocation();
        EXPECT_EQ(MenuParameters::current_location_index, MenuConstants::SUB_LOCATION_CHRISTMAS_ADVENTURE);
        run.Step(60);
        const auto location = page->BonusLocation();
        ASSERT_TRUE(location && location->visible());
        ASSERT_FALSE(location->Animating());

        const float w = static_cast<float>(VisibleStage::Width());
        const float h = static_cast<float>(VisibleStage::Height());
        const auto main = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(location->getChildAt(0));
        ASSERT_TRUE(main && main->numChildren() > 0);
        const auto picture = std::dynamic_pointer_cast<engine::Image>(main->getChildAt(0));
        ASSERT_TRUE(picture) << "the picture did not load";
        engine::Rectangle cover;
        picture->getBounds(nullptr, cover);
        EXPECT_LE(cover.x, 0.5f);
        EXPECT_LE(cover.y, 0.5f);
        EXPECT_GE(cover.x + cover.width, w - 0.5f);
        EXPECT_GE(cover.y + cover.height, h - 0.5f);

        const auto file = ZestrelGame::MenuResourcesInstance()->GetXmlByName("LevelPinsPositions_b1");
        ASSERT_TRUE(file);
        std::vector<engine::Point> places;
        for (const auto& pin : file->document_element().children("Pin"))
            places.emplace_back(pin.attribute("x").as_float(), pin.attribute("y").as_float());
        const auto& points = location->CheckPoints();
        ASSERT_EQ(points.size(), 10u);
        ASSERT_GE(places.size(), 10u);
        for (size_t i = 0; i < points.size(); ++i) {
            const auto& point = points[i];
            SCOPED_TRACE("checkpoint " + std::to_string(i + 1));
            EXPECT_FLOAT_EQ(point->x(), places[i].x);
            EXPECT_FLOAT_EQ(point->y(), places[i].y);
            EXPECT_EQ(static_cast<size_t>(point->numChildren()), ImagesOf(*point)) << "a texture is missing";
            // The whole ornament and its stars stand on the stage, below the map bar.
            const engine::Point centre = point->localToGlobal(engine::Point(0, 0));
            EXPECT_GT(centre.x, 20);
            EXPECT_LT(centre.x, w - 20);
            EXPECT_GT(centre.y, 65);
            EXPECT_LT(centre.y, h - 20);
        }
        EXPECT_EQ(points[2]->State, MenuConstants::LEVEL_CURRENT_STATE);
        run.Step(30);
        run.Shot(screen.name);

        zestrel::test::SyntheticTouches touches{run.App().touchProcessor()};
        const engine::Point at = points[2]->localToGlobal(engine::Point(0, 0));
        touches.press(at.x, at.y);
        run.Step();
        touches.release(at.x, at.y);
        run.Step(40);
        const auto popups = ZestrelGame::PopupsManagerInstance();
        EXPECT_TRUE(popups->IsPopupVisible(PopupId::LEVEL_ENTER_POPUP));
        run.Shot(std::string(screen.name) + "_level");
        popups->HideAllPopups();
        run.Step(40);

        // Closed again, the main world is played.
        page->LoadBonusLocation();
        EXPECT_EQ(MenuParameters::current_location_index, 0);
        run.Step(60);
        EXPECT_FALSE(location->visible());
        ChristmasLocation::SetScoresForTests({});
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, BonusLocationTest,
    ::testing::Values(Screen{"bonus_location_portrait", GameRun::Variant::Mobile, 640, 1136},
        Screen{"bonus_location_landscape", GameRun::Variant::Mobile, 1136, 640},
        Screen{"bonus_location_web", GameRun::Variant::Web, 760, 650}),
    [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name).substr(15); });

} // namespace
