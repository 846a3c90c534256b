// A level popup stands in the middle of the stage whatever its friends strip holds: before
// the friends' scores arrive, after, and for a guest, at each size the web page takes.
#include "../../Menu/MapRun.h"

#include "Common/PopupLibrary/LevelPopups/LevelEnterPopup.h"
#include "Common/PopupLibrary/LevelPopups/LevelPopupBottomFriends.h"
#include "Common/PopupLibrary/PopupRoutines.h"
#include "Common/PopupsBase/TiledButton3.h"
#include "Menu/MapPlayerData.h"
#include "Model/LevelHighScores.h"
#include "engine/bitmap/Bitmap.h"
#include "engine/display/Stage.h"
#include "engine/render/Texture.h"
#include "support/UndrawnFrames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace zestrel::test;

namespace {

struct Size {
    const char* name;
    int width;
    int height;
};

class LevelPopupPlacementTest : public ::testing::TestWithParam<Size> {};

TEST_P(LevelPopupPlacementTest, TheLevelPopupStaysCentredWhenItsFriendsScoresArriveLate)
{
    const Size size = GetParam();
    MapPlayerData::Reset();
    GameRun run(GameRun::Variant::Web, "android", size.width, size.height);
    ASSERT_TRUE(EnterTheMap(run, GameRun::Variant::Web, 3));
    const auto& model = GameDates::getInstance();
    const auto popups = ZestrelGame::PopupsManagerInstance();
    struct Shown {
        float x = 0;
        engine::Rectangle box;
    };
    const auto open = [&](const char* state) {
        ZestrelGame::MenuInstance()->OpenLevelEnterPopup();
        EXPECT_TRUE(run.StepUntil([&] { return popups->IsPopupCurrentlyVisible(PopupId::LEVEL_ENTER_POPUP); }, 600));
        run.Step(40);
        const auto popup = std::static_pointer_cast<LevelEnterPopup>(popups->GetPopupInstance(PopupId::LEVEL_ENTER_POPUP));
        Shown shown;
        shown.x = popup->x();
        // The popup and its strip together, in the stage's space.
        popup->getBounds(popup->stage(), shown.box);
        run.Shot(std::string("level_popup_placement_") + size.name + "_" + state);
        popups->HideAllPopups();
        run.Step(40);
        return shown;
    };
    const float stageWidth = run.App().stage()->stageWidth();
    // A signed-in player; nobody's scores for the level have come yet.
    model->user->user_id = "1000";
    model->high_scores.clear();
    const Shown waiting = open("waiting");
    // Then they come: two friends ahead on the level, and the popup with its strip is whole
    // and in the middle.
    model->friends = {{"2001", "Ann", 0, 4}, {"2002", "Bob", 0, 4}};
    model->high_scores = {{3, {{1, 9000, "2001"}, {2, 7000, "2002"}, {3, 5000, "1000"}}}};
    const Shown arrived = open("arrived");
    EXPECT_GE(arrived.box.x, 0);
    EXPECT_LE(arrived.box.x + arrived.box.width, stageWidth);
    EXPECT_NEAR(arrived.box.x + arrived.box.width / 2, stageWidth / 2, 30);
    // Where it stands does not hang on what the strip holds.
    EXPECT_NEAR(waiting.x, arrived.x, 1) << "with the scores on their way";
    model->user->user_id = "-5";
    EXPECT_NEAR(open("guest").x, arrived.x, 1) << "a guest's strip holds the login instead";
}

INSTANTIATE_TEST_SUITE_P(Sizes, LevelPopupPlacementTest,
    ::testing::Values(Size{"760x650", 760, 650}, Size{"1000x760", 1000, 760}, Size{"760x600", 760, 600}),
    [](const ::testing::TestParamInfo<Size>& info) { return std::string(info.param.name); });

} // namespace

// The level-enter popup of a level with boosters, two of them in stock: Play stands below the
// booster row and its count badges, inside the popup's frame, at every size of both variants.
TEST(LevelEnterPopupLayoutTest, PlayStandsClearOfTheBoostersAndInsideTheFrame)
{
    const struct {
        const char* name;
        GameRun::Variant variant;
        int width;
        int height;
    } screens[] = {{"portrait", GameRun::Variant::Mobile, 640, 1136}, {"landscape", GameRun::Variant::Mobile, 1136, 640},
        {"short", GameRun::Variant::Mobile, 320, 400}, {"web", GameRun::Variant::Web, 760, 650}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.name);
        MapPlayerData::Reset();
        GameRun run(screen.variant, "android", screen.width, screen.height);
        // Only the picture it reads is drawn.
        const zestrel::test::UndrawnFrames undrawn(run.App());
        ASSERT_TRUE(EnterTheMap(run, screen.variant, 47));
        const auto& model = GameDates::getInstance();
        // The map is entered here without the start's data load: the catalogue an offline device reads.
        if (model->boosters.empty())
            model->getProductsAvailableFromSO();
        ASSERT_FALSE(model->boosters.empty());
        model->bought_boosters = {{"rake", 3}, {"butterflyNet", 12}};
        const auto popups = ZestrelGame::PopupsManagerInstance();
        popups->ShowPopup(PopupId::LEVEL_ENTER_POPUP, PopupArgs{{"level_number", 46}});
        ASSERT_TRUE(run.StepUntil([&] { return popups->IsPopupCurrentlyVisible(PopupId::LEVEL_ENTER_POPUP); }, 600));
        run.Step(120);
        const std::string shot = run.Shot(std::string("level_enter_boosters_") + screen.name);
        const auto popup = std::static_pointer_cast<LevelEnterPopup>(popups->GetPopupInstance(PopupId::LEVEL_ENTER_POPUP));
        {
            // The title ribbon's two halves meet in the middle: its highlight runs on through
            // there without a notch.
            std::ifstream file(shot, std::ios::binary);
            const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
            const engine::Bitmap frame = engine::Bitmap::decode(bytes, shot);
            const float ribbon = PopupRoutines::Texture("wooden_label_bg")->height();
            const float scale = static_cast<float>(frame.width()) / run.App().stage()->stageWidth();
            // Each pixel row through the highlight band (7 to 13 of the art's 40).
            for (float row = 7.5f; row <= 12.5f; row += 0.5f) {
                const engine::Point middle = popup->localToGlobal({LevelPopupBase::WIDTH / 2, -LevelPopupBase::HEADER_OVERFLOW + ribbon * row / 40});
                const int y = static_cast<int>(middle.y * scale), x0 = static_cast<int>(middle.x * scale);
                int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
                for (int x = x0 - static_cast<int>(6 * scale); x <= x0 + static_cast<int>(6 * scale); ++x)
                    for (int c = 0; c < 3; ++c) {
                        const int value = static_cast<int>((frame.getPixel(x, y) >> (16 - 8 * c)) & 0xFF);
                        low[c] = std::min(low[c], value);
                        high[c] = std::max(high[c], value);
                    }
                for (int c = 0; c < 3; ++c)
                    EXPECT_LE(high[c] - low[c], 10) << "a seam in the ribbon's highlight at " << x0 << "," << y;
            }
        }
        const auto box = [&popup](const auto& object) {
            engine::Rectangle r;
            object->getBounds(popup.get(), r);
            return r;
        };
        const engine::Rectangle play = box(popup->PlayButton());
        for (const auto& slot : popup->BoostersRow()->Slots()) {
            const engine::Rectangle booster = box(slot);
            EXPECT_LE(booster.y + booster.height, play.y + 1) << "a booster or its badge on Play";
        }
        EXPECT_LE(play.y + play.height, LevelPopupBase::HEIGHT - 8) << "Play on the frame's border";
        // A guest's strip holds its Connect button inside its panel.
        const auto& strip = popup->FriendsStrip();
        ASSERT_TRUE(strip->ConnectButton()->visible());
        engine::Rectangle connect;
        strip->ConnectButton()->getBounds(strip.get(), connect);
        const engine::Rectangle panel = strip->FrameBox();
        EXPECT_GE(connect.x, panel.x);
        EXPECT_LE(connect.x + connect.width, panel.x + panel.width);
        EXPECT_GE(connect.y, panel.y);
        EXPECT_LE(connect.y + connect.height, panel.y + panel.height);
        popups->HideAllPopups();
        run.Step(40);
    }
}
