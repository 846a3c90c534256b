#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "Menu/MapPage/MapElements/MapTapGuard.h"
#include "engine/geom/Rectangle.h"
#include "engine/input/TouchPhase.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class DisplayObject;
class DisplayObjectContainer;
class FrameClip;
class Image;
class Texture;
class TouchEvent;
}

// One level's marker on the world map. It tells a tap from a drag by how far the map moved
// while the finger was down, not by how far the finger moved.
class MapLevelTrigger : public IDeleteable {
public:
    // The scrolling layer whose movement voids a tap.
    explicit MapLevelTrigger(std::weak_ptr<engine::DisplayObject> scrollingLayer = {});

    void CallbackOnPinTriggered(std::function<void(int)> f) { mOnTriggered = std::move(f); }
    void CallbackOnPinOver(std::function<void(MapLevelTrigger&)> f) { mOnOver = std::move(f); }
    void CallbackOnPinOut(std::function<void()> f) { mOnOut = std::move(f); }
    void CallbackOnOutPutCoordinates(std::function<void()> f) { mOnOutput = std::move(f); }

    void setState(int state, int level = 1);
    void updateState(int state);
    void setStars(int n);
    int StarsCount() const { return mStars; }
    void setPosition(double x, double y);
    engine::Point currentPosition() const;
    engine::Rectangle& getRect(engine::Rectangle& r);
    void SetVisible(bool visible);
    void AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& layer);
    void RemoveFromParent();
    void Delete() override;

    int level_number = 1;

    // One touch event as the pin sees it: the phase of the single touch (none for a hover
    // or several touches), whether the event involves the pin and where the layer is.
    void OnPinTouch(int touchCount, engine::TouchPhase phase, bool involved, double layerX, double layerY);

    const std::shared_ptr<engine::DisplayObjectContainer>& Body() const { return mBody; }
    int DigitCount() const;
    bool ShowsStars() const { return mStarsImage != nullptr; }
    const std::shared_ptr<engine::Texture>& PassedLook() const { return mPassedTexture; }
    bool Touchable() const;

private:
    void OnTouch(engine::TouchEvent& event);
    void BuildDigits();

    std::weak_ptr<engine::DisplayObject> mLayer;
    std::shared_ptr<engine::DisplayObjectContainer> mBody;
    std::shared_ptr<engine::DisplayObjectContainer> mBackground;
    std::shared_ptr<engine::DisplayObjectContainer> mNumbers;
    std::shared_ptr<engine::FrameClip> mCurrentClip;
    std::shared_ptr<engine::Image> mStarsImage;
    std::shared_ptr<engine::Texture> mPassedTexture;
    std::function<void(int)> mOnTriggered;
    std::function<void(MapLevelTrigger&)> mOnOver;
    std::function<void()> mOnOut;
    std::function<void()> mOnOutput;
    int mState = 0;
    int mStars = 0;
    bool mHover = false;
    MapTapGuard mGuard;
    engine::Rectangle mRect;
    bool mMeasured = false;
    std::uint64_t mTouchListener = 0;
};
