/*
 * Lays out the widget kit on a single stage, renders it once, saves the picture for viewing and
 * asserts the button states and two facts about the masked portrait. Packaged sheets supply most
 * textures, while the circle and ring are drawn in memory. Widgets reach clocks and textures
 * through shared slots and hooks, so these are filled before the widgets are made and cleared at
 * the end. Time moves only when the test advances a clock, which keeps the floating text and the
 * buttons at a known point. Touches come after the layout and before the render, so the picture
 * shows the states they cause.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

#include "Common/Constants/ResourceVersion.h"
#include "Common/PopupsBase/PopupSkin.h"
#include "Common/PopupsBase/Scale9Image.h"
#include "Common/PopupsBase/SimpleButton.h"
#include "Common/PopupsBase/TiledButton3.h"
#include "Common/Utils/FloatingText.h"
#include "Common/Utils/ImageRoutines.h"
#include "Common/Utils/RasterDigitText.h"
#include "Common/Utils/RoundedMask.h"
#include "Common/Utils/ServiceHooks.h"
#include "Common/Utils/TextFieldRoutines.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/bitmap/Bitmap.h"
#include "engine/display/Image.h"
#include "engine/input/TouchProcessor.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureAtlas.h"
#include "engine/text/TextField.h"
#include "support/OffscreenStage.h"
#include "support/ResourceScale.h"
#include "support/SyntheticTouches.h"

namespace {

// Binary mode keeps the bytes as stored, without newline translation. A file that cannot be opened
// gives an empty string, not an error.
std::string ReadText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A packaged sheet at SD (two pixels a unit).
std::shared_ptr<engine::TextureAtlas> Sheet(const std::string& folder, const std::string& base)
{
    // Picture and XML share one stem and differ in extension, so the regions are read against the
    // sheet they describe.
    const std::string stem = std::string(ZESTREL_ASSET_DIR) + "/" + folder + "/SpriteSheets/" + base + "_SD0";
    auto texture = engine::Texture::fromFile(stem + ".zpx", 2.0f);
    return std::make_shared<engine::TextureAtlas>(texture, ReadText(stem + ".xml"));
}

std::vector<std::shared_ptr<engine::Texture>> DigitSet(const engine::TextureAtlas& atlas, const std::string& prefix)
{
    std::vector<std::shared_ptr<engine::Texture>> digits;
    for (int d = 0; d < 10; ++d) {
        // The position in the list is the digit itself. A name the atlas lacks adds a null entry,
        // so the digits after it keep their places.
        digits.push_back(atlas.texture(prefix + std::to_string(d)));
    }
    return digits;
}

std::shared_ptr<engine::TextField> Caption(const std::string& text, float x, float y, float width = 150)
{
    // The width is cut to whole units here, so 110.5 would become 110.
    auto field = TextFieldRoutines::NewDefaultTextField(static_cast<int>(width), 14, text, 11, 0x6B4323);
    field->setX(x);
    field->setY(y);
    return field;
}

} // namespace

// The widget kit on one page, as a player would see it: simple buttons in their three
// states, a stretched three-tile button with a label and an icon, nine-slice panels,
// a masked round picture, raster digits and a floating text.
TEST(FoundationTestPage, WidgetKitLooksFinished)
{
    zestrel::test::OffscreenStage screen(960, 640, 0x2B1A12);
    auto stage = screen.stage();
    // 960x640 pixels over 480x320 units gives two pixels a unit, the same density as the sheets,
    // so art at its natural size maps one texel to one pixel.
    stage->setStageSize(480, 320);
    zestrel::test::ResourceScale scale(ResourceVersion::SIMPLE);
    auto buttonsClock = std::make_shared<engine::Clock>();
    auto rootClock = std::make_shared<engine::Clock>();
    ZestrelGame::Slots().buttonsJuggler = buttonsClock;
    // The lambda holds its own shared pointer, so the clock lives at least until the hook is
    // reset.
    ServiceHooks::Get().rootClock = [rootClock] { return rootClock; };

    auto popups = Sheet("Popups", "popups");
    auto hud = Sheet("GamePlay", "gamePlayHud");
    auto field = Sheet("GamePlay", "gamePlayLevelField");
    auto characters = Sheet("Shared", "characters");

    // Backdrop: the big wooden panel, its left half mirrored onto the right.
    PopupSkin::UVGrid mirrored;
    // Going across, u climbs from 0 to 0.99, holds there through the middle column, then falls
    // back to 0, which makes the right part a mirror of the left. The v values rise steadily, and
    // their inner stops, 0.2 and 0.8, are the same as the last two split numbers given to the
    // skin.
    const float us[4] = {0, 0.99f, 0.99f, 0};
    const float vs[4] = {0, 0.2f, 0.8f, 1};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // The grid is indexed by row first, then column; u depends on the column and v on the
            // row.
            mirrored[r][c].setTo(us[c], vs[r]);
        }
    }
    auto backdropSkin = std::make_shared<PopupSkin>(1, 0, 0.2, 0.8, popups->texture("wooden_popup_bg"), mirrored);
    auto backdrop = std::make_shared<Scale9Image>(backdropSkin);
    backdrop->setWidth(460);
    backdrop->setHeight(300);
    backdrop->setX(10);
    backdrop->setY(10);
    stage->addChild(backdrop);

    // Simple buttons: up, hover (pointer over it on the web), down (held).
    ZestrelGame::SetIsMobile(false);
    std::vector<std::shared_ptr<SimpleButton>> simple;
    for (int i = 0; i < 3; ++i) {
        auto button = SimpleButton::Create(popups->texture("wooden_close_button_0"), popups->texture("wooden_close_button_1"),
                                           popups->texture("wooden_close_button_2"), nullptr,
                                           std::make_shared<SimpleButtonScalingParams>(), false);
        // With the pivot at (20, 20), x and y place that inner point and not the corner. The
        // pivots land at 60, 116 and 172 on row 60, and the touches below aim at the last two.
        button->setPivotX(20);
        button->setPivotY(20);
        button->setX(60.0f + 56.0f * i);
        button->setY(60);
        stage->addChild(button);
        simple.push_back(button);
    }
    stage->addChild(Caption("up    hover    down", 116, 92));

    // The stretched three-tile button.
    auto label = std::make_shared<TiledButton3TextParams>("Play", 0xFFFFFF, 110, 28, "Impact", 26);
    // The label is configured before it is handed to the button.
    label->MaxScale(1.4);
    label->UpFilters({engine::DropShadowFilter{2, 90, 0x3A2410, 0.8f, 2, 2, 2}});
    auto icon = std::make_shared<TiledButton3IconParams>(field->texture("berryRed_0"), 30, 30, 34, 24);
    auto play = TiledButton3::Create(popups->texture("wooden_play_button_0"), popups->texture("wooden_play_button_1"),
                                     popups->texture("wooden_play_button_2"), label, nullptr, icon, nullptr, false);
    play->setWidth(200);
    play->setX(40);
    play->setY(118);
    stage->addChild(play);

    // Nine-slice panels at several sizes.
    auto under = std::make_shared<PopupSkin>(1.0 / 3, 2.0 / 3, 1.0 / 3, 2.0 / 3, popups->texture("wooden_under_button"));
    auto hints = std::make_shared<PopupSkin>(1.0 / 3, 2.0 / 3, 1.0 / 3, 2.0 / 3, popups->texture("hints_bg"));
    const struct {
        std::shared_ptr<PopupSkin> skin;
        float x, y, w, h;
    } panels[] = {{under, 36, 196, 56, 40}, {under, 100, 190, 110, 52}, {hints, 36, 250, 90, 44}, {hints, 134, 250, 120, 52}};
    for (const auto& p : panels) {
        auto panel = std::make_shared<Scale9Image>(p.skin);
        panel->setWidth(p.w);
        panel->setHeight(p.h);
        panel->setX(p.x);
        panel->setY(p.y);
        stage->addChild(panel);
    }
    // The position is the middle of the last panel: 134 + 120 / 2 = 194 and 250 + 52 / 2 = 276.
    auto tip = Caption("Swap two berries!", 194, 276, 110);
    tip->setColor(0x5A3A1A);
    stage->addChild(tip);

    // A round portrait: the character cut by a circle.
    engine::Bitmap circle(188, 188, 0x00000000);
    circle.fillCircle(94, 94, 90, 0xFFFFFFFF);
    std::map<std::string, std::shared_ptr<engine::Texture>> assets = {
        {"portrait", characters->texture("mice_character")}, {"round", engine::Texture::fromBitmap(circle, 2.0f)}};
    // The map is captured by reference, so the hook must be reset before this test returns.
    // Looking up an unknown name adds a null entry and returns null.
    ServiceHooks::Get().popupAssetsTexture = [&assets](const std::string& name) { return assets[name]; };
    engine::Matrix fit;
    fit.scale(0.9f, 0.9f);
    fit.translate(2, 0);
    // A gold ring around a sky-blue disc, the portrait on top.
    engine::Bitmap frame(212, 212, 0x00000000);
    // Painted from the largest circle to the smallest, since each covers the middle of the one
    // before; what remains visible is two gold bands and the disc.
    frame.fillCircle(106, 106, 104, 0xFFB8862B);
    frame.fillCircle(106, 106, 98, 0xFFF2C14E);
    frame.fillCircle(106, 106, 91, 0xFF7FC8E8);
    auto ring = engine::Image::create(engine::Texture::fromBitmap(frame, 2.0f));
    ring->setX(324);
    ring->setY(34);
    stage->addChild(ring);
    // The ring is 106 units wide from (324, 34) and the mask 94 units from (330, 40), so both are
    // centred on (377, 87). Moving one means moving the other.
    auto mask = RoundedMask::Create({{"portrait", fit}}, {"round", engine::Matrix()}, 94, 94);
    mask->setX(330);
    mask->setY(40);
    stage->addChild(mask);
    stage->addChild(Caption("Mouse", 377, 154, 80));

    // Raster digits: the HUD's score and moves fonts.
    auto score = std::make_shared<RasterDigitText>(DigitSet(*hud, "scoreDigitsFont_Mob_"));
    score->setText("12480");
    score->kerning(1);
    score->setX(300);
    score->setY(190);
    stage->addChild(score);
    auto moves = std::make_shared<RasterDigitText>(DigitSet(*hud, "movesLeftDigitsFont_Mob_"));
    moves->setText("25");
    moves->setX(390);
    moves->setY(186);
    stage->addChild(moves);

    // A floating text, part way through its drift.
    auto floating = FloatingText::Factory("+5", 360, 262, 1, -1, 0x3FAE2A);
    floating->AddToParent(stage);
    // Twelve steps of a sixtieth advance the clock by 0.2 seconds, in frame-sized steps instead of
    // one jump.
    for (int i = 0; i < 12; ++i) {
        rootClock->advanceTime(1.0 / 60);
    }

    // Hover the middle button and hold the right one down.
    engine::TouchProcessor processor(stage);
    zestrel::test::SyntheticTouches touches(processor);
    // Touch positions are in stage units, not pixels, and match the pivots of the middle and right
    // buttons.
    touches.hover(116, 60);
    touches.press(172, 60, 1);
    // One more frame on the buttons' clock runs after the touches and before the render, so work
    // the buttons have scheduled there can take effect.
    buttonsClock->advanceTime(1.0 / 60);

    screen.renderFrame();
    const std::string path = screen.savePng("foundation_test_page");
    EXPECT_EQ(simple[0]->CurrentState(), SimpleButton::UP_STATE);
    EXPECT_EQ(simple[1]->CurrentState(), SimpleButton::HOVER_STATE);
    EXPECT_EQ(simple[2]->CurrentState(), SimpleButton::DOWN_STATE);
    ASSERT_TRUE(mask->ResultImage());
    // In the corner of the mask's square, outside its circle, the panel behind shows, as
    // beside the square; inside the circle the picture does, not the disc behind it.
    EXPECT_TRUE(zestrel::test::colorNear(screen.pixel(2 * 332, 2 * 42), screen.pixel(2 * 318, 2 * 42), 4));
    // This point is 7 units above the centre, where the sky-blue disc would show if the portrait
    // were not drawn.
    EXPECT_FALSE(zestrel::test::colorNear(screen.pixel(2 * 377, 2 * 80), 0xFF7FC8E8, 30));

    // The held touch ends while the button is still on the stage.
    touches.release(172, 60, 1);
    stage->removeChildren();
    ZestrelGame::SetIsMobile(true);
    ZestrelGame::Slots().buttonsJuggler = nullptr;
    // Drops the hooks that hold the root clock and refer to the local texture map, so later tests
    // in this process do not call into them.
    ServiceHooks::Reset();
}
