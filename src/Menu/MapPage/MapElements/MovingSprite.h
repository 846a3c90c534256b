#pragma once

#include "engine/display/DisplayObjectContainer.h"
#include "engine/input/TouchPhase.h"

#include <cmath>
#include <functional>
#include <vector>

namespace engine {
class TouchEvent;
}

// The map's camera: the scrolling and zooming layer that holds the whole world. Every
// motion runs once per frame with fixed factors, tuned for 60 frames per second.
class MovingSprite : public engine::DisplayObjectContainer {
public:
    static constexpr double SCALE_STATE_DOWN_MOB = 1.4;
    static constexpr double SCALE_STATE_DOWN_WEB = 0.85;
    static constexpr double SCALE_STATE_MAX_DOWN_MOB = 1.6;
    static constexpr double SCALE_STATE_MAX_DOWN_WEB = 1.2;
    static constexpr double padding_coef = 40;
    static constexpr double MAP_WIDTH = 1024;
    static constexpr double MAP_HEIGHT = 1792;

    // One finger as the layer sees it; the engine's events are turned into these so that
    // the rules run alike from real and scripted input.
    struct Finger {
        double x = 0, y = 0, previousX = 0, previousY = 0;
        engine::TouchPhase phase = engine::TouchPhase::Began;
        int tapCount = 0;
    };

    MovingSprite();

    void callBackSetZoom(std::function<void(bool)> callback) { mOnZoom = std::move(callback); }
    void InitListeners();
    void InitScale();
    void zoomIn();
    void zoomOut();
    int getZoomState() const;
    double Width() const { return MAP_WIDTH * mScale; }
    double Height() const { return MAP_HEIGHT * mScale; }

    double scale_state_down() const;
    double scale_max_down() const;
    double scale_state_up() const { return mFar; }
    double scale_max_up() const { return mFarMin; }
    double Scale() const { return mScale; }
    double X() const { return mX; }
    double Y() const { return mY; }
    // Every setter stores a value that is not a finite number as 0.
    void SetPosition(double x, double y);
    void SetScale(double scale);
    // The stage height the map bar covers at the top: the map scrolls down far enough for
    // its first row to show below the bar, and springs back to there.
    // spansWidth: the bar hides everything behind it, so the map's edge may rest under it.
    void SetTopInset(double inset, bool spansWidth)
    {
        mTopInset = std::isfinite(inset) && inset > 0 ? inset : 0;
        mBarSpansWidth = spansWidth;
    }
    double TopInset() const { return mTopInset; }
    // Where the map's top edge comes to rest: its empty margin under the bar, and never
    // below the stage's top where the bar leaves the stage's top showing.
    double RestTop() const;
    // The empty band at the map's top, in map units, above the highest pin's avatars.
    static constexpr double TOP_MARGIN = 30;
    void lineUp();

    // The touches of one event (all touches on the screen).
    void OnFingers(const std::vector<Finger>& fingers);
    // One frame of the per-frame steps: sampling, fling, edge spring, zoom snap, limit check.
    void Step();

    // Switches after InitListeners; read by tests and the map.
    bool EdgeSpringOn() const { return mSpringOn; }
    bool ZoomSnapOn() const { return mSnapOn; }
    bool Flinging() const { return mFlinging; }
    bool ZoomInRunning() const { return mZoomingIn; }
    bool ZoomOutRunning() const { return mZoomingOut; }
    double SpeedX() const { return mSpeedX; }
    double SpeedY() const { return mSpeedY; }
    void Delete();

private:
    // Where a zoom button's zoom centres horizontally.
    double ButtonZoomPointX() const;
    void OnTouch(engine::TouchEvent& event);
    void SampleSpeed();
    void stopDragging();
    void alignBack();
    void alignScale();
    void stayFocused();
    // Scales to s about a stage point so that the map point under it stays there.
    void ScaleAbout(double scale, double centreX, double centreY);
    void Report(bool zoomedIn) const;
    void Apply();

    std::function<void(bool)> mOnZoom;
    double mX = 0, mY = 0, mScale = 1;
    double mTopInset = 0;
    bool mBarSpansWidth = false;
    double mFar = 0, mFarMin = 0;
    bool mListening = false;
    bool mSpringOn = true, mSnapOn = true;
    bool mZoomingIn = false, mZoomingOut = false;
    double mZoomPointX = 0, mZoomPointY = 0;
    double mTouchX = 0, mTouchY = 0, mSampleX = 0, mSampleY = 0;
    double mSpeedX = 0, mSpeedY = 0;
    bool mSampling = false, mFlinging = false;
    std::vector<double> mSamplesX, mSamplesY;
    int mFrameCounter = 0;
    std::vector<Finger> mScratchFingers;
    std::uint64_t mTouchListener = 0, mFrameListener = 0;
};
