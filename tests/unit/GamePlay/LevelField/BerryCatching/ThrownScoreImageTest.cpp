#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Common/Utils/RandomSource.h"
#include "GamePlay/LevelField/BerryCatching/ThrownScoreImage.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/render/Texture.h"
#include "support/ResourceScale.h"
#include "unit/Common/FatalText.h"

namespace {

// Steps the picture until its flight ends; the number of times its completion ran.
int Fly(ThrownScoreImage& score, const std::shared_ptr<engine::DisplayObjectContainer>& layer, int& completions)
{
    score.AddToParent(layer);
    score.Shot(20, 30, [&completions]() { ++completions; });
    for (int i = 0; i < 1000 && score.IsActive(); ++i)
        score.advanceTime(0.01);
    return completions;
}

} // namespace

// A caught berry's score picture is made once and shown again for later catches: each
// later show must look like a new picture, with nothing left of the last flight.
TEST(ThrownScoreImageTest, AReusedPictureComesBackWholeWithItsNewTextureAndOnlyItsNewCallback)
{
    zestrel::test::ResourceScale scale{1};
    RandomSource::Seed(3);
    const auto layer = std::make_shared<engine::DisplayObjectContainer>();
    ThrownScoreImage score(engine::Texture::fromColor(6, 6, 0xffffffff));
    int first = 0;
    ASSERT_EQ(Fly(score, layer, first), 1);
    const auto& image = *score.Image();
    ASSERT_LE(image.alpha(), 0.f);
    ASSERT_EQ(image.parent(), layer);

    const auto wide = engine::Texture::fromColor(10, 4, 0xffffffff);
    score.Reuse(wide);
    EXPECT_EQ(image.texture(), wide);
    EXPECT_FLOAT_EQ(image.alpha(), 1.f);
    EXPECT_EQ(image.parent(), nullptr);
    EXPECT_FLOAT_EQ(image.width(), 10.f);
    EXPECT_FLOAT_EQ(image.height(), 4.f);
    EXPECT_FLOAT_EQ(image.pivotX(), 5.f);
    EXPECT_FLOAT_EQ(image.pivotY(), 2.f);

    int second = 0;
    EXPECT_EQ(Fly(score, layer, second), 1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(layer->numChildren(), 1);
}

TEST(ThrownScoreImageTest, APictureInFlightOrWithoutTextureIsNotReused)
{
    zestrel::test::ResourceScale scale{1};
    ThrownScoreImage score(engine::Texture::fromColor(6, 6, 0xffffffff));
    EXPECT_NE(unittest::FatalText([&] { score.Reuse(nullptr); }).find("texture is null"), std::string::npos);
    score.Shot(0, 0, [] {});
    EXPECT_NE(unittest::FatalText([&] { score.Reuse(engine::Texture::fromColor(6, 6, 0xffffffff)); }).find("called when is active"),
              std::string::npos);
}
