/*
 * Gives the plain HUD parts their framed plate, their place on the stage and their fade-in. A part
 * asks SlotBox for its rectangle and hands the numbers to Place, which moves the container and
 * sizes the plates inside it. Release drops the container, and the methods that attach, detach,
 * snap or fade check for that, so they can still be called afterwards.
 */
#include "GamePlay/HUD/HUDPart.h"

#include "Common/GameOptions/VisibleStage.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"
#include "engine/text/TextField.h"

HUDPart::HUDPart()
    : mSprite(std::make_shared<engine::DisplayObjectContainer>())
    , mPlate(engine::Quad::create(10, 10, 0x6E3F17))
    , mPlateFace(engine::Quad::create(10, 10, 0xE8B070))
{
    mPlate->setAlpha(0.9f);
    mPlateFace->setAlpha(0.9f);
    // The plate is added before its face, so the face is drawn on top and the plate shows as a
    // rim.
    mSprite->addChild(mPlate);
    mSprite->addChild(mPlateFace);
}

void HUDPart::Place(double x, double y, double width, double height)
{
    mSprite->setX(static_cast<float>(x));
    mSprite->setY(static_cast<float>(y));
    mPlate->setWidth(static_cast<float>(width));
    mPlate->setHeight(static_cast<float>(height));
    // The face is inset by 3 units on each side: a width of 100 leaves it 94 wide, starting at 3
    // and ending at 97.
    mPlateFace->setX(3);
    mPlateFace->setY(3);
    mPlateFace->setWidth(static_cast<float>(width - 6));
    mPlateFace->setHeight(static_cast<float>(height - 6));
}

void HUDPart::AttachTo(const std::shared_ptr<engine::DisplayObjectContainer>& parent, int index)
{
    if (!parent || !mSprite)
        return;
    // A negative index means on top of the present children.
    if (index < 0)
        parent->addChild(mSprite);
    else
        parent->addChildAt(mSprite, index);
}

void HUDPart::Detach()
{
    if (mSprite)
        mSprite->removeFromParent();
}

std::shared_ptr<engine::DisplayObjectContainer> HUDPart::Parent() const
{
    return mSprite ? mSprite->parent() : nullptr;
}

void HUDPart::Release()
{
    if (!mSprite)
        return;
    mSprite->removeFromParent();
    mSprite->dispose();
    mSprite.reset();
}

void HUDPart::Snap()
{
    if (mSprite)
        CoordinatesNormalization::NormalizeCoords(mSprite);
}

std::shared_ptr<engine::TextField> HUDPart::NewText(float size, std::uint32_t color, bool bold)
{
    engine::TextFormat format;
    format.font = bold ? "Roboto-Bold" : "Roboto-Regular";
    format.size = size;
    format.color = color;
    format.bold = bold;
    // The size given here is just a start. The field ignores touches, so a label does not catch
    // taps meant for what lies under it.
    auto text = engine::TextField::create(100, 30, "", format);
    text->setTouchable(false);
    return text;
}

HUDPart::Box HUDPart::SlotBox(Slot slot)
{
    const double W = VisibleStage::Width();
    const double H = VisibleStage::Height();
    if (ZestrelGame::IsMobile() && !VisibleStage::IsLandscape()) {
        // Score and moves share the top row, 62 to 38. At a width of 320, the score runs from 6 to
        // 195.4 and the moves from 201.4 to 314, which leaves 6 units between them and at the
        // right edge.
        switch (slot) {
        case Slot::Score: return {6, 6, W * 0.62 - 9, 63};
        case Slot::Moves: return {W * 0.62 + 3, 6, W * 0.38 - 9, 63};
        case Slot::Goals: return {6, H - 59, W - 12, 53};
        }
    }
    if (ZestrelGame::IsMobile()) {
        switch (slot) {
        case Slot::Moves: return {4, 6, 87, 80};
        case Slot::Score: return {4, 92, 87, 110};
        case Slot::Goals: return {W - 61, 6, 57, H - 12};
        }
    }
    // The web boxes stack in one left column with 6 units between them: moves end at 86, score
    // runs from 92 to 192, goals start at 198.
    switch (slot) {
    case Slot::Moves: return {4, 6, 101, 80};
    case Slot::Score: return {4, 92, 101, 100};
    case Slot::Goals: break;
    }
    return {4, 198, 101, 120};
}

void HUDPart::SetShown(float alpha)
{
    if (mSprite)
        mSprite->setAlpha(alpha);
}

void HUDPart::FadeIn(std::function<void()> onComplete)
{
    const auto clock = ZestrelGame::GamePlayJuggler();
    // Without a clock or a container there is nothing to animate, yet the callback must still
    // come, or whoever counts finished entries would wait forever.
    if (!clock || !mSprite) {
        SetShown(1);
        if (onComplete)
            onComplete();
        return;
    }
    auto tween = clock->tween(mSprite, 0.3);
    tween->fadeTo(1);
    tween->setOnComplete(std::move(onComplete));
}
