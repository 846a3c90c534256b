/*
 * Tests two layout tools, a ruler with draggable guide lines and an image that can be dragged, by
 * sending synthetic touches through a real touch processor. The fixture connects stage, processor
 * and touch source, and the tests compare positions, readout texts and log lines.
 */
#include <gtest/gtest.h>

#include "Common/Constants/ResourceVersion.h"
#include "Common/GameOptions/VisibleStage.h"
#include "Common/Utils/DraggingImage.h"
#include "Common/Utils/Ruler.h"
#include "engine/bitmap/Bitmap.h"
#include "engine/core/Log.h"
#include "engine/input/TouchProcessor.h"
#include "engine/render/Texture.h"
#include "engine/text/TextField.h"
#include "support/OffscreenStage.h"
#include "support/ResourceScale.h"
#include "support/SyntheticTouches.h"

namespace {

class LayoutAidsTest : public ::testing::Test {
protected:
    // Members are initialised in the order of their declaration: the processor needs the stage and
    // the touch source needs the processor.
    LayoutAidsTest() : mScreen(320, 200), mScale(ResourceVersion::LOW), mProcessor(mScreen.stage()), mTouches(mProcessor)
    {
        VisibleStage::Width(320);
        VisibleStage::Height(200);
    }
    // Runs before the members are destroyed, so the children leave the stage while the processor
    // still exists.
    ~LayoutAidsTest() override { mScreen.stage()->removeChildren(); }

    zestrel::test::OffscreenStage mScreen;
    zestrel::test::ResourceScale mScale;
    engine::TouchProcessor mProcessor;
    zestrel::test::SyntheticTouches mTouches;
};

} // namespace

TEST_F(LayoutAidsTest, HiddenRulerBuildsNothing)
{
    auto ruler = Ruler::Create(false);
    EXPECT_EQ(ruler->numChildren(), 0);
    // Both calls must also work without lines or text fields.
    ruler->setStartPoint(10, 10);
    ruler->OnResize();
    EXPECT_EQ(ruler->numChildren(), 0);
    EXPECT_FALSE(ruler->visible());
}

TEST_F(LayoutAidsTest, GuideLineDragIsClampedAndReadOut)
{
    auto ruler = Ruler::Create(true);
    mScreen.stage()->addChild(ruler);
    EXPECT_EQ(ruler->numChildren(), 7);
    EXPECT_EQ(ruler->YTextField()->text(), "y: ---");
    mTouches.press(100, 105);
    mTouches.move(100, 60);
    EXPECT_FLOAT_EQ(ruler->HorizontalLine()->y(), 60);
    EXPECT_EQ(ruler->YTextField()->text(), "y: 60.0");
    // The finger goes to 3, but the line stops at 10 and the readout shows the line, not the
    // finger.
    mTouches.move(100, 3);
    EXPECT_FLOAT_EQ(ruler->HorizontalLine()->y(), 10);
    EXPECT_EQ(ruler->YTextField()->text(), "y: 10.0");
    mTouches.release(100, 3);
    // Moves the zero point of the readout. A line at 10.04 then reads 10.04 - 13.5 = -3.46, shown
    // as -3.5.
    ruler->setStartPoint(13.5, 0);
    mTouches.press(80, 50);
    mTouches.move(10.04f, 50);
    EXPECT_EQ(ruler->XTextField()->text(), "x: -3.5");
    mTouches.release(10, 50);
    mScreen.renderFrame();
    mScreen.savePng("ruler");
    EXPECT_EQ(Ruler::Readout(12), "12.0");
    EXPECT_EQ(Ruler::Readout(-3.46), "-3.5");
}

TEST_F(LayoutAidsTest, DraggingImageFollowsOneFingerAndReportsWhereItWasLeft)
{
    auto image = DraggingImage::Create(engine::Texture::fromBitmap(engine::Bitmap(20, 20, 0xFFFFFFFF)));
    mScreen.stage()->addChild(image);
    std::vector<std::string> lines;
    auto previous = engine::Log::setSink([&](engine::Log::Level, const std::string& line) { lines.push_back(line); });
    mTouches.press(5, 5);
    mTouches.move(50, 40);
    EXPECT_FLOAT_EQ(image->x(), 50);
    EXPECT_FLOAT_EQ(image->y(), 40);
    // While a second finger is down, moving the first one no longer moves the image.
    mTouches.press(300, 190, 2);
    mTouches.move(60, 40);
    EXPECT_FLOAT_EQ(image->x(), 50);
    mTouches.release(300, 190, 2);
    mTouches.release(50, 40);
    // The sink refers to the local list, so the earlier one is put back before the list goes out
    // of scope.
    engine::Log::setSink(previous);
    // The size is unsigned, so subtracting 4 from a shorter list would wrap around.
    ASSERT_GE(lines.size(), 4U);
    EXPECT_EQ(lines[lines.size() - 4], "X:");
    EXPECT_EQ(lines[lines.size() - 2], "Y:");
}
