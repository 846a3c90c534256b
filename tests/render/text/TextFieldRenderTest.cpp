/*
 * Renders text fields on an offscreen stage and checks the result from pixels, texture identity
 * and reported sizes. The first test sorts pixels into text, glow and shadow by colour, and so
 * does not depend on exact glyph shapes. The second uses the field's redraw counter to pin down
 * which changes cost a new texture. The third needs no rendered frame, since it only asks the
 * field for its measurements and hits.
 */
#include "support/OffscreenStage.h"

#include "engine/display/Quad.h"
#include "engine/render/Texture.h"
#include "engine/text/TextField.h"

#include <gtest/gtest.h>

using namespace engine;
using zestrel::test::OffscreenStage;
using zestrel::test::blueOf;
using zestrel::test::greenOf;
using zestrel::test::redOf;

namespace {

TextFormat white(float size)
{
    TextFormat f;
    f.font = "Roboto-Black";
    f.size = size;
    f.color = 0xFFFFFF;
    return f;
}

struct Counts {
    int text = 0;  // nearly white
    int red = 0;   // the glow colour
    int black = 0; // the shadow colour (over the grey background)
};

// Covers x0 to x1 - 1 and y0 to y1 - 1, so neighbouring areas can share a limit. Each pixel lands
// in one class at most; the thresholds leave gaps, so soft edges and the 0x60 grey background (96
// per channel) count as nothing.
Counts count(const OffscreenStage& screen, int x0, int y0, int x1, int y1)
{
    Counts c;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint32_t p = screen.pixel(x, y);
            if (redOf(p) > 220 && greenOf(p) > 220 && blueOf(p) > 220)
                ++c.text;
            else if (redOf(p) > 150 && greenOf(p) < 90 && blueOf(p) < 90)
                ++c.red;
            else if (redOf(p) < 30 && greenOf(p) < 30 && blueOf(p) < 30)
                ++c.black;
        }
    return c;
}

} // namespace

TEST(TextFieldRender, glyphsShowInsideTheBoxAndFiltersAroundThem)
{
    // Mid grey is far from both white and black, so text and shadow both stand out from it.
    OffscreenStage screen(240, 160, 0x606060);
    auto plain = TextField::create(200, 40, "Zestrel", white(28));
    plain->setX(20);
    plain->setY(10);
    auto fancy = TextField::create(200, 40, "Жёлудь", white(28));
    fancy->setX(20);
    fancy->setY(90);
    GlowFilter glow;
    glow.color = 0xFF2020;
    glow.blurX = glow.blurY = 4;
    glow.strength = 4;
    DropShadowFilter shadow;
    shadow.distance = 5;
    // Ninety degrees points straight down the screen, so the whole distance of 5 shows up as rows.
    shadow.angleDegrees = 90;
    // Without blur the shadow keeps a hard black edge, which the row measurement at the end relies
    // on.
    shadow.blurX = shadow.blurY = 0;
    fancy->setFilters({shadow, glow}); // the glow surrounds text and shadow
    fancy->setBorder(true);
    screen.stage()->addChild(plain);
    screen.stage()->addChild(fancy);
    screen.renderFrame();
    screen.savePng("textfield_plain_and_filtered");

    // Exactly the plain field's box: 20 + 200 across and 10 + 40 down.
    const Counts top = count(screen, 20, 10, 220, 50);
    EXPECT_GT(top.text, 150) << "glyphs of the plain field";
    EXPECT_EQ(top.red, 0);
    // The strip starts 5 rows below the first box, which ends at 50, and stops 10 rows above the
    // second, leaving room for its glow.
    EXPECT_EQ(count(screen, 0, 55, 240, 80).text, 0) << "nothing between the fields";

    // The box of the second field, widened by 10 at the top and sides and 15 at the bottom to take
    // in glow and shadow.
    const Counts bottom = count(screen, 10, 80, 230, 145);
    EXPECT_GT(bottom.text, 100) << "Cyrillic glyphs";
    EXPECT_GT(bottom.red, 100) << "glow around them";
    EXPECT_GT(bottom.black, 60) << "shadow";
    // The shadow falls below the glyphs: its lowest row is about 5 rows under theirs.
    int lowestText = 0, lowestBlack = 0;
    // Rows are scanned downwards, so the last match is the lowest one. White is only accepted
    // above row 129, the last row of the box (90 + 40 - 1), to keep the bottom border from passing
    // as text.
    for (int y = 80; y < 150; ++y)
        for (int x = 23; x < 217; ++x) { // inside the border's sides
            const uint32_t p = screen.pixel(x, y);
            if (redOf(p) > 220 && greenOf(p) > 220 && blueOf(p) > 220 && y < 129)
                lowestText = y;
            if (redOf(p) < 30 && greenOf(p) < 30 && blueOf(p) < 30)
                lowestBlack = y;
        }
    EXPECT_NEAR(lowestBlack - lowestText, 5, 2);
}

TEST(TextFieldRender, drawsAgainOnlyWhenSomethingChanged)
{
    OffscreenStage screen(120, 60);
    auto field = TextField::create(100, 40, "12", white(20));
    screen.stage()->addChild(field);
    screen.renderFrame();
    // Nothing changed since the frame before, so this one must reuse the texture.
    screen.renderFrame();
    EXPECT_EQ(field->redrawCount(), 1);
    auto first = field->texture();
    // Setting the same text again and moving the field both leave its picture as it was, so
    // neither may cause a redraw.
    field->setText("12");
    field->setX(5);
    screen.renderFrame();
    EXPECT_EQ(field->redrawCount(), 1);
    EXPECT_EQ(field->texture(), first);
    field->setText("345");
    screen.renderFrame();
    EXPECT_EQ(field->redrawCount(), 2);
    field->setColor(0xFF0000);
    screen.renderFrame();
    EXPECT_EQ(field->redrawCount(), 3);
    // A new resolution draws again, with the texture's pixels following it.
    const float width = field->texture()->width();
    // Twice the resolution doubles the native pixels but not the size in stage units, which may
    // differ by up to one unit from rounding.
    field->setResolution(2);
    screen.renderFrame();
    EXPECT_EQ(field->redrawCount(), 4);
    EXPECT_FLOAT_EQ(field->texture()->nativeWidth(), 2 * field->texture()->width());
    EXPECT_NEAR(field->texture()->width(), width, 1.0f);
    field->setText("");
    screen.renderFrame();
    EXPECT_EQ(field->texture(), nullptr);
}

TEST(TextFieldRender, shrinksToFitAndReportsTheTextSize)
{
    OffscreenStage screen(200, 60);
    auto field = TextField::create(64, 30, "Excellent!", white(40));
    field->setAutoScale(true);
    screen.stage()->addChild(field);
    // No frame has been rendered here, so the fitted size must be available straight after the
    // setters.
    EXPECT_LT(field->shownFontSize(), 40.0f);
    EXPECT_LE(field->textWidth(), 64.5f);
    EXPECT_LE(field->textHeight(), 30.5f);
    EXPECT_GT(field->textWidth(), 40.0f); // as large as it can be
    // Bounds and hits cover the box, whatever the text.
    EXPECT_FLOAT_EQ(field->width(), 64);
    EXPECT_FLOAT_EQ(field->height(), 30);
    // The point (63, 29) is just inside the 64×30 box and (65, 10) just past its right side.
    EXPECT_EQ(field->hitTest(Point(63, 29)), field);
    EXPECT_EQ(field->hitTest(Point(65, 10)), nullptr);
    // A new width changes the box itself; were it done by scaling, scaleX would become 120 / 64
    // and stretch the text.
    field->setWidth(120);
    EXPECT_FLOAT_EQ(field->boxWidth(), 120);
    EXPECT_FLOAT_EQ(field->scaleX(), 1);
}
