/*
 * Runs one map pin as a small state machine over a body container that holds a background layer
 * and, above it, a digit layer. A state change tears down what the last state built (touch
 * listener, animated clip, pictures, digits) and builds the new look, so stars have to be set
 * after the state. Touch events are reduced to a finger count, a phase and the map layer's
 * position; these drive the hover and press scaling and decide whether a release counts as a tap.
 * The bounding rectangle is cached and measured again on demand once a change has marked it stale.
 */
#include "Menu/MapPage/MapElements/MapLevelTrigger.h"

#include "Common/Constants/MenuConstants.h"
#include "Common/Resources/MenuResources.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/FrameClip.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/input/Cursor.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchEvent.h"
#include "engine/render/Texture.h"

#include <cmath>
#include <string>

namespace {
// Absolute scales set on the body, not factors multiplied onto its current scale, so repeated
// events do not add up.
constexpr float PRESSED = 0.8f;
constexpr float HOVERED = 1.2f;
constexpr float CURRENT_FPS = 30;

std::shared_ptr<engine::Image> Centred(const std::shared_ptr<engine::Texture>& texture)
{
    auto image = engine::Image::create(texture);
    image->setPivotX(image->width() / 2);
    image->setPivotY(image->height() / 2);
    return image;
}
} // namespace

MapLevelTrigger::MapLevelTrigger(std::weak_ptr<engine::DisplayObject> scrollingLayer)
    : mLayer(std::move(scrollingLayer))
    , mBody(std::make_shared<engine::DisplayObjectContainer>())
    , mBackground(std::make_shared<engine::DisplayObjectContainer>())
    , mNumbers(std::make_shared<engine::DisplayObjectContainer>())
{
    mBody->addChild(mBackground);
    mBody->addChild(mNumbers);
    mNumbers->setTouchable(false);
}

void MapLevelTrigger::setState(int state, int level)
{
    // The level is stored first because updateState builds the digits from it.
    level_number = level;
    updateState(state);
}

bool MapLevelTrigger::Touchable() const
{
    return mState == MenuConstants::LEVEL_PASSED_STATE || mState == MenuConstants::LEVEL_CURRENT_STATE;
}

void MapLevelTrigger::updateState(int state)
{
    // A listener id of 0 stands for "none". The old listener goes before the state changes, so
    // going from one touchable state to another never leaves two listeners on the body.
    if (mTouchListener) {
        mBody->removeEventListener(engine::Event::TOUCH, mTouchListener);
        mTouchListener = 0;
    }
    if (mCurrentClip) {
        if (const auto clock = ZestrelGame::MenuJuggler())
            clock->remove(mCurrentClip.get());
        mCurrentClip.reset();
    }
    // This also takes the stars image off the display, so its pointer is dropped with it and
    // ShowsStars turns false until setStars is called again.
    mBackground->removeChildren();
    mStarsImage.reset();
    mState = state;
    const auto resources = ZestrelGame::MenuResourcesInstance();
    if (!mPassedTexture && resources)
        mPassedTexture = resources->LevelTriggerPassed();
    if (resources) {
        if (state == MenuConstants::LEVEL_CLOSED_STATE) {
            if (const auto closed = resources->LevelTriggerClosed())
                mBackground->addChild(Centred(closed));
        } else if (state == MenuConstants::LEVEL_CURRENT_STATE) {
            auto frames = resources->LevelTriggerCurrent();
            // Null frames are dropped before the clip is made: a partly loaded set still plays,
            // and an empty one adds no clip at all.
            std::erase(frames, nullptr);
            if (!frames.empty()) {
                mCurrentClip = engine::FrameClip::create(frames, CURRENT_FPS);
                mCurrentClip->setPivotX(mCurrentClip->width() / 2);
                mCurrentClip->setPivotY(mCurrentClip->height() / 2);
                mBackground->addChild(mCurrentClip);
                if (const auto clock = ZestrelGame::MenuJuggler())
                    clock->add(mCurrentClip);
            }
        }
        // Passed and current pins share this picture; for a current pin it is added after the clip
        // and so lies over the animation.
        if (Touchable() && mPassedTexture)
            mBackground->addChild(Centred(mPassedTexture));
    }
    // The lambda holds a bare this while the layer can keep the body alive, so Delete has to run
    // before the pin is destroyed.
    if (Touchable())
        mTouchListener = mBody->addEventListener(engine::Event::TOUCH, [this](engine::Event& event) {
            OnTouch(static_cast<engine::TouchEvent&>(event));
        });
    mNumbers->removeChildren();
    if (Touchable())
        BuildDigits();
    mBody->setTouchable(Touchable());
    mMeasured = false;
}

void MapLevelTrigger::BuildDigits()
{
    // Digits are laid out from left to right, with x as the running width, and the whole row is
    // then shifted back by half. Level 12 with pictures 10 and 12 wide places them at 0 and 10,
    // ends with x at 22 and moves the row to -11. A digit without a texture is skipped and leaves
    // no gap.
    const auto resources = ZestrelGame::MenuResourcesInstance();
    if (!resources)
        return;
    const std::string digits = std::to_string(level_number);
    float x = 0;
    for (const char digit : digits) {
        const auto texture = resources->LevelTriggerNumber(std::string(1, digit));
        if (!texture)
            continue;
        auto image = engine::Image::create(texture);
        image->setX(x);
        image->setPivotY(image->height() / 2);
        x += image->width();
        mNumbers->addChild(image);
    }
    mNumbers->setX(-x / 2);
    mNumbers->setY(2);
}

int MapLevelTrigger::DigitCount() const
{
    return mNumbers->numChildren();
}

void MapLevelTrigger::setStars(int n)
{
    // The old image goes first, so any n outside 1 to 3 simply clears the stars.
    if (mStarsImage) {
        mStarsImage->removeFromParent();
        mStarsImage.reset();
    }
    if (n < 1 || n > 3)
        return;
    mStars = n;
    const auto resources = ZestrelGame::MenuResourcesInstance();
    const auto textures = resources ? resources->LevelTriggerStars() : std::vector<std::shared_ptr<engine::Texture>>{};
    // The list is indexed by n - 1, and a list of fewer than three pictures is refused as a whole,
    // even when the wanted one is there.
    if (textures.size() < 3 || !textures[static_cast<size_t>(n - 1)])
        return;
    mStarsImage = engine::Image::create(textures[static_cast<size_t>(n - 1)]);
    mStarsImage->setPivotX(mStarsImage->width() / 2);
    mStarsImage->setY(-23);
    mStarsImage->setTouchable(false);
    mBackground->addChild(mStarsImage);
    mMeasured = false;
}

void MapLevelTrigger::setPosition(double x, double y)
{
    mBody->setX(static_cast<float>(x));
    mBody->setY(static_cast<float>(y));
    mMeasured = false;
    // Passing the cache itself makes the final copy in getRect a self-assignment; the call is made
    // only to refresh the cache at the new position.
    getRect(mRect);
}

engine::Point MapLevelTrigger::currentPosition() const
{
    return {mBody->x(), mBody->y()};
}

engine::Rectangle& MapLevelTrigger::getRect(engine::Rectangle& r)
{
    if (!mMeasured) {
        // Measured at rest: the press and hover feedback must not move the culling rectangle.
        const float scale = mBody->scaleX();
        mBody->setScale(1);
        // The bounds are taken in the body's own space, so the body's position has to be added to
        // bring them into its parent's space.
        mBody->getBounds(mBody.get(), mRect, true);
        mRect.x += mBody->x();
        mRect.y += mBody->y();
        mBody->setScale(scale);
        mMeasured = true;
    }
    r = mRect;
    return r;
}

void MapLevelTrigger::SetVisible(bool visible)
{
    mBody->setVisible(visible);
}

void MapLevelTrigger::AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& layer)
{
    layer->addChild(mBody);
}

void MapLevelTrigger::RemoveFromParent()
{
    mBody->removeFromParent();
}

void MapLevelTrigger::OnTouch(engine::TouchEvent& event)
{
    const bool involved = event.interactsWith(*mBody);
    engine::Cursor::set(involved ? engine::CursorShape::Hand : engine::CursorShape::Arrow);
    engine::TouchPhase phase;
    const int count = MapTapGuard::Fingers(event, phase);
    // With no layer at all, press and release both see 0, 0; the distance is then 0 and a press is
    // never voided.
    const auto layer = mLayer.lock();
    OnPinTouch(count, phase, involved, layer ? layer->x() : 0, layer ? layer->y() : 0);
}

void MapLevelTrigger::OnPinTouch(int touchCount, engine::TouchPhase phase, bool involved, double layerX, double layerY)
{
    using engine::TouchPhase;
    // The callbacks fire only when the hover state flips, not on each event over the pin.
    if (involved && !mHover) {
        mHover = true;
        if (mOnOver)
            mOnOver(*this);
    } else if (!involved && mHover) {
        mHover = false;
        if (mOnOut)
            mOnOut();
    }
    bool handled = false;
    if (touchCount == 1) {
        if (phase == TouchPhase::Began) {
            mGuard.Press(layerX, layerY);
            mBody->setScale(PRESSED);
            handled = true;
        } else if (phase == TouchPhase::Moved) {
            // Move returns true just once per press, so the scale is reset at the moment the drag
            // is recognised. A layer pressed at x = 100 voids the press at 151; at exactly 150 the
            // press survives, but Taps still refuses the release because it needs less than 50.
            if (mGuard.Move(layerX, layerY))
                mBody->setScale(1);
            handled = true;
        } else if (phase == TouchPhase::Ended && !mGuard.Voided()) {
            mBody->setScale(1);
            handled = true;
            if (mGuard.Taps(layerX, layerY) && mOnTriggered)
                mOnTriggered(level_number);
        }
    }
    // Reached by a plain hover, several fingers or the end of a voided press: the pin then falls
    // back to its hover or rest size.
    if (!handled)
        mBody->setScale(involved ? HOVERED : 1.0f);
}

void MapLevelTrigger::Delete()
{
    // Ids and pointers are cleared as they are released, so a second call finds nothing left to
    // remove.
    if (mTouchListener)
        mBody->removeEventListener(engine::Event::TOUCH, mTouchListener);
    mTouchListener = 0;
    if (mCurrentClip)
        if (const auto clock = ZestrelGame::MenuJuggler())
            clock->remove(mCurrentClip.get());
    mCurrentClip.reset();
    mStarsImage.reset();
    mBackground->removeChildren();
    mNumbers->removeChildren();
    mBody->removeFromParent();
    mOnTriggered = nullptr;
    mOnOver = nullptr;
    mOnOut = nullptr;
    mOnOutput = nullptr;
}
