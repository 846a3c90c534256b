/*
 * Tests TiledButton3, a button whose body stretches between two caps and which can carry a label,
 * icons and a trigger callback. Setting the size lays out the body and recentres the label at
 * once, while the texture for a new state is put on the skin only when a frame is rendered.
 * Gestures come from ButtonFixture, and the usual 13 idle frames let a released button return
 * before the next press.
 */
#include <gtest/gtest.h>

#include <optional>

#include "Common/PopupsBase/PopupSkin.h"
#include "Common/PopupsBase/Scale9Image.h"
#include "Common/PopupsBase/TiledButton3.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"
#include "render/Common/PopupsBase/ButtonFixture.h"

namespace {

class TiledButton3Test : public ButtonFixture {
protected:
    // The button covers 40 to 140 by 40 to 70, so the touches at 80, 55 land on its body. Without
    // a label the text parameters are null.
    std::shared_ptr<TiledButton3> MakeButton(bool alive = false, bool withLabel = true)
    {
        auto text = withLabel ? std::make_shared<TiledButton3TextParams>("Play", 0xFFFFFF, 60, 20) : nullptr;
        auto icon = std::make_shared<TiledButton3IconParams>(Solid(8, 8, 0xFFFFFF00), 12, 12, 10, 15);
        auto button = TiledButton3::Create(mUp, mHover, mDown, text, std::make_shared<TiledButton3ScalingParams>(),
                                           icon, nullptr, alive);
        button->setX(40);
        button->setY(40);
        mScreen.stage()->addChild(button);
        return button;
    }
    // The first four body vertices form the top row and so give the column positions.
    std::vector<float> Columns(const TiledButton3& button)
    {
        std::vector<float> xs;
        for (int c = 0; c < 4; ++c) {
            xs.push_back(button.Body()->VertexData()[static_cast<size_t>(c)].x);
        }
        return xs;
    }

    // 100 x 30: caps of about 39.2 and 40.5.
    std::shared_ptr<engine::Texture> mUp = Solid(100, 30, 0xFF40A040);
    std::shared_ptr<engine::Texture> mHover = Solid(100, 30, 0xFF60C060);
    std::shared_ptr<engine::Texture> mDown = Solid(100, 30, 0xFF208020);
};

} // namespace

TEST_F(TiledButton3Test, CutsStretchTheMiddleAndShrinkTheCaps)
{
    auto button = MakeButton();
    const float left = 100 * static_cast<float>(TiledButton3::DEFAULT_LEFT_CUT);
    const float right = 100 * (1 - static_cast<float>(TiledButton3::DEFAULT_RIGHT_CUT));
    EXPECT_FLOAT_EQ(button->width(), 100);
    button->setWidth(200);
    auto xs = Columns(*button);
    EXPECT_NEAR(xs[1], left, 1e-4);
    EXPECT_NEAR(xs[2], 200 - right, 1e-4);
    // The caps need about 79.7 together, so at width 40 both shrink by about 0.50. The left one
    // ends near 19.7, where the right one begins, and the middle has no width.
    button->setWidth(40);
    xs = Columns(*button);
    const float shrink = 40 / (left + right);
    EXPECT_NEAR(xs[1], left * shrink, 1e-4);
    EXPECT_NEAR(xs[2], xs[1], 1e-5);
    EXPECT_FLOAT_EQ(xs[3], 40);
}

TEST_F(TiledButton3Test, LabelFollowsTheBodyCentreIconsStay)
{
    auto button = MakeButton();
    EXPECT_FLOAT_EQ(button->Label()->x(), 50);
    EXPECT_FLOAT_EQ(button->Label()->y(), 15);
    button->setWidth(160);
    button->setHeight(40);
    // The label sits at half the new size, 160 / 2 and 40 / 2, while the icon keeps its own offset
    // and size.
    EXPECT_FLOAT_EQ(button->Label()->x(), 80);
    EXPECT_FLOAT_EQ(button->Label()->y(), 20);
    EXPECT_FLOAT_EQ(button->FirstIcon()->x(), 10);
    EXPECT_FLOAT_EQ(button->FirstIcon()->width(), 12);
    EXPECT_EQ(button->GetText(), std::optional<std::string>("Play"));
    button->SetText("Again");
    EXPECT_EQ(button->Label()->text(), "Again");
    auto plain = MakeButton(false, false);
    // Setting text on a button made without a label does nothing, and GetText stays empty.
    plain->SetText("ignored");
    EXPECT_FALSE(plain->GetText().has_value());
}

TEST_F(TiledButton3Test, LabelIsDrawnAtMaxScale)
{
    auto text = std::make_shared<TiledButton3TextParams>("Buy", 0, 50, 16);
    text->MaxScale(1.4);
    auto button = TiledButton3::Create(mUp, nullptr, nullptr, text);
    // The box is enlarged by the maximum scale, 50 * 1.4 = 70 and 16 * 1.4 = 22.4, which ends as
    // 22. The label is then scaled down by 1 / 1.4, so it takes the same room at rest but has
    // detail to spare when enlarged.
    EXPECT_FLOAT_EQ(button->Label()->boxWidth(), 70);
    EXPECT_FLOAT_EQ(button->Label()->boxHeight(), 22);
    EXPECT_NEAR(button->Label()->scaleX(), 1 / 1.4, 1e-6);
}

TEST_F(TiledButton3Test, CallbackGetsTheNameWhenSet)
{
    auto button = MakeButton();
    std::vector<std::optional<std::string>> calls;
    // Until a name is set the callback receives no value; afterwards it receives the name that was
    // set.
    button->CallBackOnTriggered([&](const std::optional<std::string>& name) { calls.push_back(name); });
    Press(80, 55);
    Release(80, 55);
    Idle(13);
    button->Name("");
    Press(80, 55);
    Release(80, 55);
    Idle(13);
    int replaced = 0;
    // A second callback replaces the first: calls stays at two entries while the third click still
    // plays its sound.
    button->CallBackOnTriggered([&](const std::optional<std::string>&) { ++replaced; });
    Press(80, 55);
    Release(80, 55);
    ASSERT_EQ(calls.size(), 2U);
    EXPECT_FALSE(calls[0].has_value());
    EXPECT_EQ(calls[1], std::optional<std::string>(""));
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(mSounds.size(), 3U);
}

TEST_F(TiledButton3Test, WithoutCallbackOnlyTheClickPlays)
{
    MakeButton();
    Press(80, 55);
    Release(80, 55);
    EXPECT_EQ(mSounds.size(), 1U);
}

TEST_F(TiledButton3Test, StillButtonScalesByStateTextureFollowsAtRender)
{
    auto button = MakeButton(false);
    Press(80, 55);
    EXPECT_FLOAT_EQ(button->engine::DisplayObject::scaleX(), 0.95f);
    EXPECT_FLOAT_EQ(button->scaleX(), 1);
    // The press has changed the state, but the skin holds the up texture until the frame below is
    // rendered.
    EXPECT_EQ(button->Skin()->TextureInstance(), mUp);
    mScreen.renderFrame();
    EXPECT_EQ(button->Skin()->TextureInstance(), mDown);
    EXPECT_EQ(button->LastState(), TiledButton3::DOWN_STATE);
    // The body draws the down texture.
    EXPECT_TRUE(zestrel::test::colorNear(mScreen.pixel(60, 45), 0xFF208020, 3));
    // A button that is not alive holds the pressed scale steady, and the release undoes it within
    // its own frame.
    Idle(30);
    EXPECT_FLOAT_EQ(button->engine::DisplayObject::scaleX(), 0.95f);
    Release(80, 55);
    EXPECT_FLOAT_EQ(button->engine::DisplayObject::scaleX(), 1);
}

TEST_F(TiledButton3Test, ReturnEndsAtAMovedRestPoint)
{
    auto button = MakeButton();
    Press(80, 55);
    Move(90, 55);
    Release(90, 55);
    // The rest point moves after the glide has begun. The button must end at 10, 12, so the glide
    // has to read the point as it runs and not keep a copy of 40, 40.
    button->BeginPoint().setTo(10, 12);
    Idle(14);
    EXPECT_FLOAT_EQ(button->x(), 10);
    EXPECT_FLOAT_EQ(button->y(), 12);
}

TEST_F(TiledButton3Test, TouchTargetIsTheBodyWithoutMargin)
{
    auto button = MakeButton();
    // The hit object is the body inside the button, not the button itself. Unlike SimpleButton
    // there is no margin, so -1 already misses and the bounds equal the body.
    EXPECT_EQ(button->hitTest(engine::Point(1, 1)), button->Body());
    EXPECT_EQ(button->hitTest(engine::Point(-1, 1)), nullptr);
    engine::Rectangle bounds;
    button->getBounds(mScreen.stage().get(), bounds);
    EXPECT_EQ(bounds, engine::Rectangle(40, 40, 100, 30));
    button->setVisible(false);
    EXPECT_EQ(button->hitTest(engine::Point(10, 10)), nullptr);
}
