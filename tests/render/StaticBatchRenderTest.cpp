#include "support/OffscreenStage.h"

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

using namespace engine;
using zestrel::test::OffscreenStage;
using zestrel::test::colorNear;

TEST(StaticBatching, FrozenSubtreeReplaysUntilInvalidated) {
    OffscreenStage screen(64, 32, 0x000000);
    auto frozen = std::make_shared<DisplayObjectContainer>();
    auto red = Quad::create(8, 8, 0xFF0000);
    auto tile = Image::create(Texture::fromColor(8, 8, 0xFFFFFFFF));
    tile->setX(8);
    tile->setColor(0x0000FF);
    frozen->addChild(red);
    frozen->addChild(tile);
    screen.stage()->addChild(frozen);

    frozen->setFrozen(true);
    int calls = screen.renderFrame().drawCalls;
    EXPECT_EQ(calls, 2);
    red->setColor(0x00FF00); // not visible while frozen
    frozen->setX(20);        // but the frozen batch follows its container
    frozen->setAlpha(0.5f);
    screen.renderFrame();
    EXPECT_TRUE(colorNear(screen.pixel(24, 4), 0xFF800000, 2)) << std::hex << screen.pixel(24, 4);
    EXPECT_TRUE(colorNear(screen.pixel(32, 4), 0xFF000080, 2));
    EXPECT_TRUE(colorNear(screen.pixel(4, 4), 0xFF000000));

    frozen->invalidateFrozen();
    screen.renderFrame();
    EXPECT_TRUE(colorNear(screen.pixel(24, 4), 0xFF008000, 2));
    red->setColor(0xFFFFFF);
    frozen->setFrozen(false);
    frozen->setAlpha(1);
    screen.renderFrame();
    screen.savePng("static_batching");
    EXPECT_TRUE(colorNear(screen.pixel(24, 4), 0xFFFFFFFF));
}
