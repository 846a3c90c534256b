/*
 * Makes the world map draggable and zoomable. Touch events move or scale the map at once and set
 * flags; the frame listener then carries on from those flags, sampling the drag speed, running the
 * fling, easing the edges back and snapping the scale to its near or far rest value. Position and
 * scale are kept as doubles and pushed to the display object in one place. InitScale has to run
 * before any snapping, since a far scale of 0 means that it is not known yet.
 */
#include "Menu/MapPage/MapElements/MovingSprite.h"

#include "Common/GameOptions/VisibleStage.h"
#include "ZestrelGame.h"
#include "engine/events/Event.h"
#include "engine/geom/Rectangle.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchEvent.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int MAX_SAMPLES = 19;
// Applied once per frame. A fling of 10 units a frame drops below the stop speed after 43 frames
// and covers about 67 units in all, if no edge stops it.
constexpr double FLING_DECAY = 0.85;
constexpr double FLING_STOP = 0.01;
constexpr int LIMIT_CHECK_PERIOD = 61;
// The edge spring comes to rest within its last step (0.5) of the padding band's edge.
constexpr double EDGE_REST_SLACK = 1.0;

double Finite(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

// Two decimals, halves upwards, so that a snap lands exactly on its target scale.
double RoundScale(double value)
{
    // The tiny addend makes up for binary fractions: 1.005 * 100 comes out just under 100.5 and
    // would round down to 1.00 instead of up to 1.01.
    return std::floor(value * 100.0 + 0.5 + 1e-9) / 100.0;
}

double Mean(const std::vector<double>& values)
{
    if (values.empty())
        return 0;
    // Only the latest 19 samples count, so a release follows the end of the gesture and not its
    // whole path.
    const size_t from = values.size() > MAX_SAMPLES ? values.size() - MAX_SAMPLES : 0;
    double sum = 0;
    for (size_t i = from; i < values.size(); ++i)
        sum += values[i];
    return sum / static_cast<double>(values.size() - from);
}
} // namespace

MovingSprite::MovingSprite()
{
    mSamplesX.reserve(4096);
    mSamplesY.reserve(4096);
    mScratchFingers.reserve(4);
}

double MovingSprite::scale_state_down() const
{
    return ZestrelGame::IsMobile() ? SCALE_STATE_DOWN_MOB : SCALE_STATE_DOWN_WEB;
}

double MovingSprite::scale_max_down() const
{
    return ZestrelGame::IsMobile() ? SCALE_STATE_MAX_DOWN_MOB : SCALE_STATE_MAX_DOWN_WEB;
}

void MovingSprite::SetPosition(double x, double y)
{
    mX = Finite(x);
    mY = Finite(y);
    Apply();
}

void MovingSprite::SetScale(double scale)
{
    mScale = Finite(scale);
    Apply();
}

void MovingSprite::Apply()
{
    // The members are the reference and the display object gets float copies. Reading a scale back
    // from it would break the exact comparisons with the near and far scales.
    setX(static_cast<float>(mX));
    setY(static_cast<float>(mY));
    setScale(static_cast<float>(mScale));
}

void MovingSprite::InitListeners()
{
    if (mListening)
        return;
    mListening = true;
    mTouchListener = addEventListener(engine::Event::TOUCH, [this](engine::Event& event) {
        OnTouch(static_cast<engine::TouchEvent&>(event));
    });
    mFrameListener = addEventListener(engine::Event::ENTER_FRAME, [this](engine::Event&) { Step(); });
}

void MovingSprite::InitScale()
{
    const double stageMax = std::max(VisibleStage::Width(), VisibleStage::Height());
    engine::Rectangle content;
    // Measured in the map's own space, so its current scale does not matter. The content should be
    // in place by now; an empty map falls back to MAP_WIDTH.
    getBounds(this, content, true);
    const double contentWidth = content.width > 0 ? content.width : MAP_WIDTH;
    mFar = std::ceil(10.0 * (stageMax + 2 * padding_coef) / contentWidth - 1e-9) / 10.0;
    // Rounded up to a tenth so that the map still covers the screen: a ratio of 0.43 gives 0.5.
    // The small subtraction keeps an exact 0.4 from becoming 0.5 through rounding noise.
    mFarMin = std::ceil(10.0 * stageMax / MAP_WIDTH - 1e-9) / 10.0;
    if (mFar <= mFarMin)
        mFar = RoundScale(mFar + 0.1);
    // The web's near scale already shows more than the rule above gives for the far view: the
    // far scale then is the smallest one that still fills the screen, so zooming out shows more.
    if (mFar >= scale_state_down() && mFarMin < scale_state_down())
        mFar = mFarMin;
    SetScale(scale_state_down());
    Report(true);
}

void MovingSprite::Report(bool zoomedIn) const
{
    if (mOnZoom)
        mOnZoom(zoomedIn);
}

void MovingSprite::zoomIn()
{
    // Starts only from rest at the far scale, so a press during an animation is ignored. Only the
    // flag and the fixed point are set here; alignScale does the moving, frame by frame.
    if (mScale != mFar)
        return;
    mZoomPointX = ButtonZoomPointX();
    mZoomPointY = VisibleStage::Height() / 2.0;
    mZoomingIn = true;
}

void MovingSprite::zoomOut()
{
    if (mScale != scale_state_down())
        return;
    mZoomPointX = ButtonZoomPointX();
    mZoomPointY = VisibleStage::Height() / 2.0;
    mZoomingOut = true;
}

double MovingSprite::ButtonZoomPointX() const
{
    // On the web a map resting against its left or right edge keeps that edge where it rests:
    // zoomed about the centre, a map hardly wider than the window comes back with its first
    // pins half beyond the edge.
    const double w = VisibleStage::Width(), p = padding_coef * mScale;
    if (ZestrelGame::IsMobile())
        return w / 2.0;
    // Zooming about 0 multiplies mX by the same ratio as the padding, so a map resting at -p lands
    // on the new -p. Zooming about w does the same for the right edge.
    if (mX >= -p - EDGE_REST_SLACK)
        return 0;
    if (mX + Width() <= w + p + EDGE_REST_SLACK)
        return w;
    return w / 2.0;
}

int MovingSprite::getZoomState() const
{
    // 1 is the near scale, 2 the far one and 0 anything between or beyond, such as during a pinch
    // or a snap.
    if (mScale == scale_state_down())
        return 1;
    if (mScale == mFar)
        return 2;
    return 0;
}

void MovingSprite::lineUp()
{
    const double w = VisibleStage::Width(), h = VisibleStage::Height();
    // Keeps the map covering the window: 2000 wide in a window of 800, x may run from -1200 to 0.
    // A map narrower than the window is pinned to 0, because std::min keeps the lower bound from
    // passing the upper one, which std::clamp requires.
    const double x = std::clamp(mX, std::min(0.0, w - Width()), 0.0);
    const double y = std::clamp(mY, std::min(mTopInset, h - Height()), mTopInset);
    if (x != mX || y != mY) {
        // Hitting a limit on one axis stops the speed on both, which also ends a running fling.
        mSpeedX = 0;
        mSpeedY = 0;
        SetPosition(x, y);
    }
}

void MovingSprite::ScaleAbout(double scale, double centreX, double centreY)
{
    const double oldWidth = Width(), oldHeight = Height();
    SetScale(scale);
    const double rx = oldWidth != 0 ? Width() / oldWidth : 1;
    const double ry = oldHeight != 0 ? Height() / oldHeight : 1;
    // The map point under the centre stays where it is: with the centre at 400, mX at -100 and a
    // growth of 1.5, the new x is 400 - 500 * 1.5 = -350.
    SetPosition(centreX - (centreX - mX) * rx, centreY - (centreY - mY) * ry);
}

void MovingSprite::OnTouch(engine::TouchEvent& event)
{
    mScratchFingers.clear();
    for (const auto& touch : event.allTouches()) {
        if (touch->phase() == engine::TouchPhase::Hover)
            continue;
        mScratchFingers.push_back({touch->globalX(), touch->globalY(), touch->previousGlobalX(),
            touch->previousGlobalY(), touch->phase(), touch->tapCount()});
    }
    if (!mScratchFingers.empty())
        OnFingers(mScratchFingers);
}

void MovingSprite::OnFingers(const std::vector<Finger>& fingers)
{
    using engine::TouchPhase;
    if (fingers.size() == 1) {
        const Finger& finger = fingers[0];
        if (finger.phase == TouchPhase::Began) {
            // A new press takes over from the fling and the edge spring, which would otherwise
            // pull the map away under the finger. The old speed samples go as well, so they cannot
            // leak into the next fling.
            mTouchX = mSampleX = finger.x;
            mTouchY = mSampleY = finger.y;
            mSamplesX.clear();
            mSamplesY.clear();
            mSampling = true;
            mFlinging = false;
            mSpringOn = false;
        } else if (finger.phase == TouchPhase::Moved) {
            double dx = finger.x - mTouchX, dy = finger.y - mTouchY;
            // Past the padding band at the left or top the map follows at half speed: a drag of 20
            // moves it by 10.
            if (mX > -padding_coef * mScale)
                dx /= 2;
            if (mY > -padding_coef * mScale)
                dy /= 2;
            mTouchX = finger.x;
            mTouchY = finger.y;
            SetPosition(mX + dx, mY + dy);
            lineUp();
        } else if (finger.phase == TouchPhase::Ended) {
            mSpringOn = true;
            mSnapOn = true;
            mSampling = false;
            // The fling starts from the mean of the samples, not from the last one, so a single
            // jerky frame does not set its speed.
            mSpeedX = Mean(mSamplesX);
            mSpeedY = Mean(mSamplesY);
            mFlinging = true;
        }
    } else if (fingers.size() == 2) {
        const Finger& a = fingers[0];
        const Finger& b = fingers[1];
        if (a.x < 0 || a.y < 0 || b.x < 0 || b.y < 0 || a.previousX < 0 || a.previousY < 0 || b.previousX < 0
            || b.previousY < 0)
            return;
        // A pinch overrules a button zoom, and the snap rests until a finger lifts; otherwise
        // alignScale would work against the fingers.
        mZoomingIn = mZoomingOut = false;
        mSnapOn = false;
        const double now = std::hypot(a.x - b.x, a.y - b.y);
        const double before = std::hypot(a.previousX - b.previousX, a.previousY - b.previousY);
        const double k = now / before;
        const double scale = std::clamp(mScale * k, mFarMin, scale_max_down());
        const double oldWidth = Width(), oldHeight = Height();
        SetScale(scale);
        // The ratios come from the clamped scale and not from k, so a pinch at a scale limit only
        // pans.
        const double rx = Width() / oldWidth, ry = Height() / oldHeight;
        const double previousMidX = (a.previousX + b.previousX) / 2, previousMidY = (a.previousY + b.previousY) / 2;
        const double midX = (a.x + b.x) / 2, midY = (a.y + b.y) / 2;
        // The map point under the old midpoint moves to the new one, which pans and zooms in one
        // step: from midpoint 300 to 310 with mX at -100 and a ratio of 1.2, x becomes 310 - 400 *
        // 1.2 = -170.
        SetPosition(midX - (previousMidX - mX) * rx, midY - (previousMidY - mY) * ry);
        lineUp();
        const bool aEnded = a.phase == TouchPhase::Ended;
        if (aEnded || b.phase == TouchPhase::Ended) {
            mSnapOn = true;
            // The finger still down becomes the new drag reference. Without this its next move
            // would be measured from an old touch point and the map would jump.
            const Finger& rest = aEnded ? b : a;
            mTouchX = mSampleX = rest.x;
            mTouchY = mSampleY = rest.y;
        }
    } else {
        return;
    }
    for (const Finger& finger : fingers) {
        // A double tap zooms about the finger, and only from rest at one of the two scales; at any
        // other scale it changes nothing but the stored zoom point.
        if (finger.phase == TouchPhase::Ended && finger.tapCount == 2) {
            mZoomPointX = finger.x;
            mZoomPointY = finger.y;
            if (mScale == mFar)
                mZoomingIn = true;
            else if (mScale == scale_state_down())
                mZoomingOut = true;
            break;
        }
    }
}

void MovingSprite::SampleSpeed()
{
    // A frame without a new touch position keeps the previous speed instead of recording 0.
    if (mTouchX != mSampleX)
        mSpeedX = mTouchX - mSampleX;
    if (mTouchY != mSampleY)
        mSpeedY = mTouchY - mSampleY;
    mSpeedX = Finite(mSpeedX);
    mSpeedY = Finite(mSpeedY);
    mSamplesX.push_back(mSpeedX);
    mSamplesY.push_back(mSpeedY);
    // The mean looks at the latest samples only; a long hold must not grow the list for ever.
    if (mSamplesX.size() >= mSamplesX.capacity()) {
        // Trimming when the reserved space is full keeps the vectors from reallocating. Both grow
        // in step, so one check serves for both.
        mSamplesX.erase(mSamplesX.begin(), mSamplesX.end() - MAX_SAMPLES);
        mSamplesY.erase(mSamplesY.begin(), mSamplesY.end() - MAX_SAMPLES);
    }
    mSampleX = mTouchX;
    mSampleY = mTouchY;
}

void MovingSprite::stopDragging()
{
    SetPosition(mX + mSpeedX, mY + mSpeedY);
    lineUp();
    mSpeedX *= FLING_DECAY;
    mSpeedY *= FLING_DECAY;
    if (std::abs(mSpeedX) < FLING_STOP && std::abs(mSpeedY) < FLING_STOP)
        mFlinging = false;
}

double MovingSprite::RestTop() const
{
    // With an inset of 60 and a scaled margin of 20 the map's top rests at 40 under a bar that
    // spans the width; otherwise it is capped at 0.
    const double top = mTopInset - TOP_MARGIN * mScale;
    return mBarSpansWidth ? top : std::min(top, 0.0);
}

void MovingSprite::alignBack()
{
    const double w = VisibleStage::Width(), h = VisibleStage::Height();
    const double p = padding_coef * mScale;
    double x = mX, y = mY;
    // Each frame removes a tenth of the overshoot but at least 0.5, so the easing does come to an
    // end. With p = 40 and x = 0 the first step is 4. This is the soft resting band inside the
    // hard limits of lineUp.
    if (x > -p)
        x -= std::max(0.5, (p + x) / 10);
    const double top = mTopInset > 0 ? RestTop() : -p;
    if (y > top)
        y -= std::max(0.5, (y - top) / 10);
    if (x < w - Width() + p)
        x += std::max(0.5, (w + p - (x + Width())) / 10);
    if (y < h - Height() + p)
        y += std::max(0.5, (h + p - (y + Height())) / 10);
    if (x != mX || y != mY)
        SetPosition(x, y);
}

void MovingSprite::alignScale()
{
    const double n = scale_state_down(), nMax = scale_max_down(), f = mFar, fMin = mFarMin;
    const double s = mScale;
    const double half = (n - f) / 2;
    // The midway scale as a decimal: 1.05 between 0.7 and 1.4 is itself midway, not above.
    const double mid = std::round((f + half) * 1e9) / 1e9;
    // The least step of 0.01 matches the two decimals of RoundScale; a smaller one would be
    // rounded away and the scale would stick short of its target. Between 0.7 and 1.4, a scale of
    // 1.2 heads for 1.4 with a step of about 0.057 and becomes 1.26.
    double d = 0, target = 0;
    if (mZoomingIn) {
        d = std::max(0.01, 0.1 * (n - s) / (n - f));
        target = n;
    } else if (mZoomingOut) {
        d = -std::max(0.01, 0.1 * (s - f) / (n - f));
        target = f;
    } else if (s > n) {
        d = -std::max(0.01, 0.1 * (s - n) / (nMax - n));
        target = n;
    } else if (s < f) {
        d = std::max(0.01, 0.05 * (f - s) / (f - fMin));
        target = f;
    } else if (mid < s && s < n) {
        d = std::max(0.01, 0.1 * (n - s) / half);
        target = n;
    } else if (f < s && s <= mid) {
        d = -std::max(0.01, 0.1 * (s - f) / half);
        target = f;
    } else {
        return;
    }
    // Where two of the reference scales coincide, a division by zero can make the step infinite;
    // the scale is then left alone.
    if (!std::isfinite(d))
        return;
    // A step never passes the scale it heads for: where the two scales lie closer than a step
    // (the web's), an animation would otherwise miss its end and run on for ever.
    double next = RoundScale(s + d);
    if ((d > 0 && next > target) || (d < 0 && next < target))
        next = target;
    // The web's zoom is often one step: that step ends the animation and still turns about
    // the zoom point, or the buttons would always zoom about the centre.
    const bool wasAnimating = mZoomingIn || mZoomingOut;
    // The clamp above lands on the exact value, so this equality holds at arrival. The report goes
    // out before the scale is applied, so a handler asking getZoomState still gets the old state.
    if (next == n) {
        mZoomingIn = false;
        Report(true);
    } else if (next == f) {
        mZoomingOut = false;
        Report(false);
    }
    const bool animating = ZestrelGame::IsMobile() ? (mZoomingIn || mZoomingOut) : wasAnimating;
    ScaleAbout(next, animating ? mZoomPointX : VisibleStage::Width() / 2.0,
        animating ? mZoomPointY : VisibleStage::Height() / 2.0);
    lineUp();
}

void MovingSprite::stayFocused()
{
    // Counts frames so that the full limit check runs on every 61st only; it catches changes that
    // came from outside the gestures, such as a resized window.
    if (++mFrameCounter < LIMIT_CHECK_PERIOD)
        return;
    mFrameCounter = 0;
    if (mFar > 0) {
        const double clamped = std::clamp(mScale, mFarMin, scale_max_down());
        if (clamped != mScale)
            SetScale(clamped);
    }
    lineUp();
}

void MovingSprite::Step()
{
    // The stages have separate flags and may run in the same frame, each starting from the
    // position the one before it left. The spring flag stays on after the map has settled, until
    // the next single-finger press; inside the band alignBack changes nothing.
    if (mSampling)
        SampleSpeed();
    if (mFlinging)
        stopDragging();
    if (mSpringOn)
        alignBack();
    if (mSnapOn && mFar > 0)
        alignScale();
    stayFocused();
}

void MovingSprite::Delete()
{
    // The flag guards the removal, so Delete may be called twice or without InitListeners.
    if (mListening) {
        removeEventListener(engine::Event::TOUCH, mTouchListener);
        removeEventListener(engine::Event::ENTER_FRAME, mFrameListener);
        mListening = false;
    }
    mOnZoom = nullptr;
    removeFromParent();
}
