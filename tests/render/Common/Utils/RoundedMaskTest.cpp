/*
 * Draws a two-coloured picture through a round mask on a small offscreen stage and checks the
 * resulting pixels. The fixture answers texture requests from a map it owns, so a test can take a
 * texture away or give it back to steer when the mask can be composed. When the picture or the
 * rendering context is missing, the mask leaves one pending call with the shared caller, and
 * stepping that caller tries again. Each test runs the same pixel check.
 */
#include <gtest/gtest.h>

#include <map>

#include "Common/Constants/ResourceVersion.h"
#include "Common/Utils/RoundedMask.h"
#include "Common/Utils/ServiceHooks.h"
#include "WhenContextExistCaller.h"
#include "ZestrelGame.h"
#include "engine/bitmap/Bitmap.h"
#include "engine/display/Image.h"
#include "engine/render/Gpu.h"
#include "engine/render/Texture.h"
#include "support/OffscreenStage.h"
#include "support/ResourceScale.h"

using zestrel::test::alphaOf;
using zestrel::test::colorNear;
using zestrel::test::OffscreenStage;
using zestrel::test::ResourceScale;

namespace {

// The stage's 0x404040 background with opaque alpha, as it is read back from the screen.
constexpr std::uint32_t GREY = 0xFF404040;

class RoundedMaskTest : public ::testing::Test {
protected:
    RoundedMaskTest() : mScreen(96, 64, 0x404040), mScale(ResourceVersion::LOW)
    {
        mCaller = std::make_shared<WhenContextExistCaller>();
        ZestrelGame::Slots().whenContextExistCaller = mCaller;
        engine::Bitmap picture(40, 40, 0xFFFF0000);
        picture.fillRect(20, 0, 20, 40, 0xFF0000FF);  // right half blue
        mTextures["portrait"] = engine::Texture::fromBitmap(picture);
        engine::Bitmap circle(40, 40, 0x00000000);
        circle.fillCircle(20, 20, 18, 0xFFFFFFFF);
        mTextures["round"] = engine::Texture::fromBitmap(circle);
        // The lookup reads mTextures at the time of the call, so entries erased or put back during
        // a test take effect. It holds this, hence the Reset in the destructor.
        ServiceHooks::Get().popupAssetsTexture = [this](const std::string& name) {
            auto found = mTextures.find(name);
            return found == mTextures.end() ? nullptr : found->second;
        };
    }
    ~RoundedMaskTest() override
    {
        ServiceHooks::Reset();
        ZestrelGame::Slots().whenContextExistCaller = nullptr;
    }

    std::shared_ptr<RoundedMask> Make()
    {
        auto mask = RoundedMask::Create({{"portrait", engine::Matrix()}}, {"round", engine::Matrix()}, 40, 40);
        mask->setX(10);
        mask->setY(10);
        mScreen.stage()->addChild(mask);
        return mask;
    }

    // Corner outside the circle, left and right inside it.
    void ExpectComposition()
    {
        mScreen.renderFrame();
        // The mask stands at (10, 10), so screen (12, 12) is local (2, 2), about 25 from the
        // circle's centre and outside its radius of 18. (20, 30) falls on the red half at local x
        // 10, (40, 30) on the blue half at local x 30. (30, 11) is 19 above the centre, just
        // outside.
        EXPECT_TRUE(colorNear(mScreen.pixel(12, 12), GREY)) << std::hex << mScreen.pixel(12, 12);
        EXPECT_TRUE(colorNear(mScreen.pixel(20, 30), 0xFFFF0000, 3)) << std::hex << mScreen.pixel(20, 30);
        EXPECT_TRUE(colorNear(mScreen.pixel(40, 30), 0xFF0000FF, 3)) << std::hex << mScreen.pixel(40, 30);
        EXPECT_TRUE(colorNear(mScreen.pixel(30, 11), GREY, 3));
    }

    OffscreenStage mScreen;
    ResourceScale mScale;
    std::shared_ptr<WhenContextExistCaller> mCaller;
    std::map<std::string, std::shared_ptr<engine::Texture>> mTextures;
};

} // namespace

TEST_F(RoundedMaskTest, PicturesShowOnlyWhereTheMaskIsOpaque)
{
    auto mask = Make();
    ASSERT_TRUE(mask->ResultImage());
    EXPECT_EQ(mask->numChildren(), 1);
    ExpectComposition();
    mScreen.savePng("rounded_mask");
    EXPECT_TRUE(engine::BlendMode::isRegistered("forImageBlend"));
    EXPECT_EQ(engine::BlendMode::get("forAllBlend").source(), engine::BlendFactor::SourceAlpha);
    EXPECT_EQ(engine::BlendMode::get("forImageBlend").destination(), engine::BlendFactor::Zero);
}

TEST_F(RoundedMaskTest, DrawnAgainAfterALostContext)
{
    auto mask = Make();
    ExpectComposition();
    engine::Gpu::instance().rebuildContext();
    ExpectComposition();
}

TEST_F(RoundedMaskTest, MissingPictureIsRetriedOnALaterFrame)
{
    auto portrait = mTextures["portrait"];
    // The mask is made while the lookup finds no portrait, so it has no result yet and one retry
    // is queued.
    mTextures.erase("portrait");
    auto mask = Make();
    EXPECT_FALSE(mask->ResultImage());
    EXPECT_EQ(mCaller->PendingCount(), 1U);
    mTextures["portrait"] = portrait;
    mCaller->advanceTime(1.0 / 60);
    ASSERT_TRUE(mask->ResultImage());
    ExpectComposition();
}

TEST_F(RoundedMaskTest, MadeWithoutAContextItWaitsForOne)
{
    engine::Gpu::instance().loseContext();
    auto mask = Make();
    EXPECT_FALSE(mask->ResultImage());
    EXPECT_EQ(mCaller->PendingCount(), 1U);
    engine::Gpu::instance().restoreContext();
    mCaller->advanceTime(1.0 / 60);
    ASSERT_TRUE(mask->ResultImage());
    ExpectComposition();
}
