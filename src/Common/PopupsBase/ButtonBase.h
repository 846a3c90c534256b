#pragma once

#include <memory>
#include <optional>

#include "Common/Interfaces/IPlacementUpdater.h"
#include "Common/PopupsBase/ButtonScalingParams.h"
#include "engine/anim/Animatable.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/events/EventDispatcher.h"
#include "engine/geom/Point.h"
#include "engine/geom/Rectangle.h"

namespace engine {
class Event;
class Touch;
class TouchEvent;
}

// The touch protocol and breathing shared by both buttons of the widget kit: one press at
// a time through ButtonsMutex, a drag of up to 20 units that springs back in 0.2 s, a
// trigger on a release inside while one touch is on the stage, and the click sound on
// every release inside.
//
// Position and scale exist twice: the logical values that callers, tweens and snapping
// use (x(), setX() ... of this class), and the shown values that breathing and the state
// offsets derive from them every frame (those of the display object).
class ButtonBase : public engine::DisplayObjectContainer, public engine::Animatable, public IPlacementUpdater {
public:
    static constexpr double MAX_DRAG_DIST = 5;
    static constexpr double DRAG_LIMIT = 20;
    static constexpr double RETURN_TIME = 0.2;
    static constexpr int UP_STATE = 0;
    static constexpr int HOVER_STATE = 1;
    static constexpr int DOWN_STATE = 2;

    ~ButtonBase() override;

    float x() const { return mX; }
    void setX(float value) override;
    float y() const { return mY; }
    void setY(float value) override;
    float scaleX() const override { return mScaleX; }
    void setScaleX(float value) override;
    float scaleY() const override { return mScaleY; }
    void setScaleY(float value) override;

    int CurrentState() const { return mCurrentState; }
    bool IsActiveNow() const { return mIsActiveNow; }
    // The rest point of the return: written by a caller that lays the button out anew.
    engine::Point& BeginPoint() { return mBeginPoint; }

    void advanceTime(double seconds) override;
    void OnResize() override {}

protected:
    ButtonBase(std::shared_ptr<ButtonScalingParams> scaling, bool alive);

    // Listeners need a handle of this object; derived constructors call this last.
    void StartListening();

    // Sets the state and what it shows at once.
    virtual void EnterState(int state);
    // The stage-space rectangle that touch tests use.
    virtual void StageBoundsForTouch(engine::Rectangle& out) = 0;
    virtual void Trigger() = 0;
    // The size breathing keeps centred.
    virtual float BreathingWidth() const = 0;
    virtual float BreathingHeight() const = 0;
    // Whether the state offsets apply to a still button too.
    virtual bool StateScalesWhenStill() const = 0;
    virtual void OnReturnComplete() {}

    void ApplyStateScaling();
    // Snaps the logical position through the shown one.
    void NormalizeLogicalPosition();

    std::shared_ptr<ButtonScalingParams> mScalingParams;
    int mCurrentState = UP_STATE;
    float mScaleX = 1;
    float mScaleY = 1;
    float mX = 0;
    float mY = 0;
    double mTotalTime = 0;
    bool mBroken = false;
    bool mAlive = true;
    bool mIsActiveNow = false;
    engine::Point mBeginPoint;
    engine::Point mTouchPos;
    engine::Rectangle mHelperRectangle;

private:
    void OnTouch(engine::TouchEvent& event);
    void OnAddedToStage();
    void OnRemovedFromStage();
    void StartReturn();
    void ArmAfterRelease(const std::shared_ptr<engine::Touch>& releasingTouch);
    void DisarmAfterRelease();
    bool StrictlyInside(const engine::Rectangle& bounds, float x, float y) const;
    double AnimationOffsetX() const;
    double AnimationOffsetY() const;
    double StateOffsetX() const;
    double StateOffsetY() const;
    void ShowPosition();
    std::shared_ptr<ButtonBase> Self();

    engine::EventDispatcher::ListenerId mAfterReleaseListener = 0;
    std::weak_ptr<engine::DisplayObject> mAfterReleaseStage;
};
