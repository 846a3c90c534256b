/*
 * Renders a quad and a pivoted, scaled image on an offscreen stage and compares single pixels
 * inside and just outside each with the expected colours.
 */
#include "support/OffscreenStage.h"

#include "engine/bitmap/Bitmap.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

using namespace engine;
using zestrel::test::OffscreenStage;
using zestrel::test::colorNear;

TEST(DisplayRender, QuadAndImageLandWhereTheirTransformsPutThem) {
    OffscreenStage screen(64, 48, 0x202020);
    auto quad = Quad::create(20, 10, 0xFF0000);
    quad->setX(4);
    quad->setY(6);
    screen.stage()->addChild(quad);

    Bitmap pixels(8, 8, 0xFF00FF00);
    pixels.fillRect(0, 4, 8, 4, 0xFF0000FF); // lower half blue
    auto image = Image::create(Texture::fromBitmap(pixels));
    image->setPivotX(4);
    image->setPivotY(4);
    image->setScale(2);
    image->setX(40);
    image->setY(30);
    screen.stage()->addChild(image);

    screen.renderFrame();
    screen.savePng("display_quad_image");
    // The quad covers x 4 to 24 and y 6 to 16, so (25, 17) is already background.
    EXPECT_TRUE(colorNear(screen.pixel(5, 7), 0xFFFF0000));
    EXPECT_TRUE(colorNear(screen.pixel(23, 15), 0xFFFF0000));
    EXPECT_TRUE(colorNear(screen.pixel(25, 17), 0xFF202020));
    // Scaled by 2 about its middle, the 8 × 8 image covers x 32 to 48 and y 22 to 38, with the
    // colours changing at y 30.
    EXPECT_TRUE(colorNear(screen.pixel(35, 24), 0xFF00FF00));
    EXPECT_TRUE(colorNear(screen.pixel(35, 36), 0xFF0000FF));
    EXPECT_TRUE(colorNear(screen.pixel(30, 30), 0xFF202020));
}
