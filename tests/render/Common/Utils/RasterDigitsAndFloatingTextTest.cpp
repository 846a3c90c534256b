/*
 * Tests numbers drawn from digit textures and short texts that float away. RasterDigitText lays
 * out its images when a frame is rendered, so its tests set the text, render and then read
 * positions and image counts. FloatingText is driven by a clock that the fixture supplies through
 * a service hook, so the tests advance time by hand and can predict each position.
 */
#include <gtest/gtest.h>

#include "Common/Constants/ResourceVersion.h"
#include "Common/Utils/FloatingText.h"
#include "Common/Utils/RasterDigitText.h"
#include "Common/Utils/ServiceHooks.h"
#include "Common/Utils/UtilFunctions.h"
#include "engine/anim/Clock.h"
#include "engine/bitmap/Bitmap.h"
#include "engine/display/Image.h"
#include "engine/render/Texture.h"
#include "engine/text/TextField.h"
#include "support/OffscreenStage.h"
#include "support/ResourceScale.h"

using zestrel::test::OffscreenStage;
using zestrel::test::ResourceScale;

namespace {

// With varied set, digit d is 20 + d pixels wide, so 0 is 20 wide and 9 is 29; otherwise the
// widths are equal.
std::vector<std::shared_ptr<engine::Texture>> Digits(int count, bool varied = false)
{
    std::vector<std::shared_ptr<engine::Texture>> digits;
    for (int d = 0; d < count; ++d) {
        digits.push_back(engine::Texture::fromBitmap(engine::Bitmap(varied ? 20 + d : 20, 28, 0xFFFFFFFF)));
    }
    return digits;
}

std::vector<float> Xs(const RasterDigitText& text)
{
    std::vector<float> xs;
    for (const auto& image : text.DigitImages()) {
        xs.push_back(image->x());
    }
    return xs;
}

} // namespace

TEST(RasterDigitText, LayoutWithKerning)
{
    OffscreenStage screen(128, 64);
    auto text = std::make_shared<RasterDigitText>(Digits(10));
    text->kerning(2);
    text->setText("120");
    screen.stage()->addChild(text);
    EXPECT_TRUE(text->DigitImages().empty());  // laid out when drawn
    screen.renderFrame();
    // Kerning is subtracted from the digit width, so the step is 20 - 2 = 18.
    EXPECT_EQ(Xs(*text), (std::vector<float>{0, 18, 36}));
    // Three steps of 18. The last image starts at 36 and is 20 wide, so it reaches 2 pixels
    // further than this width.
    EXPECT_FLOAT_EQ(text->width(), 54);
    EXPECT_FLOAT_EQ(text->height(), 28);
    // The size follows from the text and cannot be set.
    EXPECT_THROW(text->setWidth(10), std::logic_error);
    EXPECT_THROW(text->setHeight(10), std::logic_error);
}

TEST(RasterDigitText, ImagesAreReusedAndEqualTextsChangeNothing)
{
    OffscreenStage screen(128, 64);
    auto text = std::make_shared<RasterDigitText>(Digits(10));
    screen.stage()->addChild(text);
    text->setText("120");
    screen.renderFrame();
    // Keeps the image pointers, so the comparison after the second setText proves that the same
    // objects are still in use.
    const auto first = text->DigitImages();
    const int spare = text->SpareImageCount();
    text->setText("120");
    screen.renderFrame();
    EXPECT_EQ(text->DigitImages(), first);
    text->setText("7");
    screen.renderFrame();
    EXPECT_EQ(text->DigitImages().size(), 1U);
    // Going from three digits to one gives two images back; "88" then takes one of them again.
    EXPECT_EQ(text->SpareImageCount(), spare + 2);
    text->setText("88");
    screen.renderFrame();
    EXPECT_EQ(text->SpareImageCount(), spare + 1);
    // Longer than the images made up front: the text still shows every digit.
    text->setText("1234567890");
    screen.renderFrame();
    EXPECT_EQ(text->DigitImages().size(), 10U);
    // Ten digits use up the spares, and new images are made just for the rest.
    EXPECT_EQ(text->SpareImageCount(), 0);
}

TEST(RasterDigitText, DigitZeroSetsTheSpacing)
{
    OffscreenStage screen(128, 64);
    auto text = std::make_shared<RasterDigitText>(Digits(10, true));
    text->setText("919");
    screen.stage()->addChild(text);
    screen.renderFrame();
    // Digit 9 is 29 wide and digit 1 is 21, yet the step stays 20, the width of digit 0.
    EXPECT_EQ(Xs(*text), (std::vector<float>{0, 20, 40}));
    try {
        text->SetNewDigits(Digits(9));
        FAIL();
    } catch (const FatalErrorException& e) {
        EXPECT_EQ(std::string(e.what()), "[Error] Incorrect number of digits;l=0");
    }
}

TEST(RasterDigitText, NormalizesOnlyOnTheNextSync)
{
    OffscreenStage screen(128, 64);
    ResourceScale scale(ResourceVersion::LOW);
    auto text = std::make_shared<RasterDigitText>(Digits(10));
    // Makes the step 20 - 0.4 = 19.6, so the second digit has a fraction to be rounded.
    text->kerning(0.4);
    text->setText("12");
    text->setX(3.3f);
    text->NormalizeOnNextSync(true);
    screen.stage()->addChild(text);
    screen.renderFrame();
    EXPECT_FLOAT_EQ(text->x(), 3);
    EXPECT_FLOAT_EQ(text->DigitImages()[1]->x() + 3, 23);  // 19.6 in a parent at 3: 22.6 -> 23
    // The request is used up by one sync.
    EXPECT_FALSE(text->NormalizeOnNextSync());
    text->setX(5.4f);
    // The new text causes another layout, and x keeps its fraction of 5.4 because normalizing was
    // not requested again.
    text->setText("34");
    screen.renderFrame();
    EXPECT_FLOAT_EQ(text->x(), 5.4f);
}

namespace {

class FloatingTextTest : public ::testing::Test {
protected:
    FloatingTextTest() : mScreen(128, 64), mScale(ResourceVersion::LOW), mClock(std::make_shared<engine::Clock>())
    {
        ServiceHooks::Get().rootClock = [this] { return mClock; };
    }
    // The hook captures this fixture, so it is reset before the clock and the other members are
    // destroyed.
    ~FloatingTextTest() override { ServiceHooks::Reset(); }

    OffscreenStage mScreen;
    ResourceScale mScale;
    std::shared_ptr<engine::Clock> mClock;
};

} // namespace

TEST_F(FloatingTextTest, DriftsSinksFadesAndReturnsToThePool)
{
    auto floating = FloatingText::Factory("+5", 10, 20, 2, 0, 0x00FF00);
    floating->AddToParent(mScreen.stage());
    EXPECT_EQ(floating->GetTextField()->text(), "+5");
    EXPECT_EQ(floating->GetTextField()->color(), 0x00FF00U);
    EXPECT_FLOAT_EQ(floating->GetTextField()->fontSize(), 18);
    // Taken while the text is in use, so its return shows up as one more.
    const int pooled = FloatingText::PoolSize();
    // Movement for each quarter second: the sideways drift shrinks to three quarters of the step
    // before (2, 1.5, 1.125), while the sinking grows by 0.75, which is 3 per second.
    const double dxs[] = {2, 1.5, 1.125, 0.84375};
    const double dys[] = {0, 0.75, 1.5, 2.25};
    double x = 10, y = 20;
    for (int step = 0; step < 4; ++step) {
        mClock->advanceTime(0.25);
        x += dxs[step];
        y += dys[step];
        EXPECT_NEAR(floating->GetTextField()->x(), x, 1e-5) << step;
        EXPECT_NEAR(floating->GetTextField()->y(), y, 1e-5) << step;
    }
    // Four steps of 0.25 make the full second after which the text is invisible, off its parent,
    // back in the pool and off the clock.
    EXPECT_FLOAT_EQ(floating->GetTextField()->alpha(), 0);
    EXPECT_FALSE(floating->GetTextField()->parent());
    EXPECT_EQ(FloatingText::PoolSize(), pooled + 1);
    EXPECT_FALSE(mClock->contains(floating.get()));
    // The text just returned is the next one handed out.
    EXPECT_EQ(FloatingText::Factory("+1", 0, 0, 0, 0, 0), floating);
}

TEST_F(FloatingTextTest, FractionalDriftIsCutTowardZero)
{
    // The starting drift of -0.7 and 0.5 becomes 0 and 0, so the first step moves nothing.
    // Rounding down would have given -1 for x.
    auto floating = FloatingText::Factory("+3", 0, 0, -0.7, 0.5, 0xFFFFFF);
    mClock->advanceTime(0.1);
    EXPECT_FLOAT_EQ(floating->GetTextField()->x(), 0);
    EXPECT_FLOAT_EQ(floating->GetTextField()->y(), 0);
    mClock->advanceTime(0.1);
    // The sinking grew by 3 * 0.1 = 0.3 after the first step, and the second step applies it.
    EXPECT_NEAR(floating->GetTextField()->y(), 0.3, 1e-6);
    floating->AddToParent(mScreen.stage());
    mScreen.stage()->setX(0);
    floating->SetGlobalPosition(40, 30);
    EXPECT_FLOAT_EQ(floating->GetTextField()->x(), 40);
    // Takes the text past its one second of life, so it finishes before the fixture is destroyed.
    mClock->advanceTime(1);
}
