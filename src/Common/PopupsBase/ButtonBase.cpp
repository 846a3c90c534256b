/*
 * Turns touch events into button states, drags, triggers and scaling for the buttons derived from
 * it. A press takes ButtonsMutex and remembers the rest point, moves drag the button, and a
 * release triggers it, frees the mutex and starts a tween back. EnterState applies the scale of a
 * state at once, and advanceTime adds the breathing while the button is registered with the
 * juggler. Being added to or removed from the stage starts and ends that registration and clears a
 * press in progress. Derived classes supply the touch bounds, the trigger action and the size used
 * for breathing.
 */
#include "Common/PopupsBase/ButtonBase.h"

#include <cmath>

#include "Common/PopupsBase/ButtonsMutex.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/MathFunctions.h"
#include "Common/Utils/RandomSource.h"
#include "Common/Utils/ServiceHooks.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/display/Stage.h"
#include "engine/input/Cursor.h"
#include "engine/input/TouchEvent.h"

namespace {

constexpr double BREATHING_SPEED = 1.7;
constexpr double BREATHING_AMPLITUDE = 0.1;
constexpr const char* CLICK_SOUND = "button_click";

} // namespace

ButtonBase::ButtonBase(std::shared_ptr<ButtonScalingParams> scaling, bool alive)
    : mScalingParams(std::move(scaling)), mAlive(alive)
{
    // A random starting phase keeps several breathing buttons from moving in step.
    mTotalTime = alive ? RandomSource::Cosmetic() * 100 : 0;
}

ButtonBase::~ButtonBase()
{
    // Takes the listener off the stage, which may outlive the button. This path must not call
    // Self(), because no shared pointer owns the object any more.
    DisarmAfterRelease();
}

std::shared_ptr<ButtonBase> ButtonBase::Self()
{
    return std::static_pointer_cast<ButtonBase>(shared_from_this());
}

void ButtonBase::StartListening()
{
    // The button owns these listeners, so a shared handle inside them would keep it alive for
    // good. The handle locked during a call does the opposite job: it holds the button until
    // OnTouch returns, even if the trigger drops the last other reference.
    std::weak_ptr<ButtonBase> weak = Self();
    addEventListener(engine::Event::TOUCH, [weak](engine::Event& event) {
        if (auto self = weak.lock()) {
            self->OnTouch(static_cast<engine::TouchEvent&>(event));
        }
    });
    addEventListener(engine::Event::ADDED_TO_STAGE, [weak](engine::Event&) {
        if (auto self = weak.lock()) {
            self->OnAddedToStage();
        }
    });
    addEventListener(engine::Event::REMOVED_FROM_STAGE, [weak](engine::Event&) {
        if (auto self = weak.lock()) {
            self->OnRemovedFromStage();
        }
    });
}

void ButtonBase::setX(float value)
{
    // This and the three setters below also overwrite the shown value, dropping any breathing or
    // state offset until it is next applied.
    mX = value;
    engine::DisplayObjectContainer::setX(value);
}

void ButtonBase::setY(float value)
{
    mY = value;
    engine::DisplayObjectContainer::setY(value);
}

void ButtonBase::setScaleX(float value)
{
    mScaleX = value;
    engine::DisplayObjectContainer::setScaleX(value);
}

void ButtonBase::setScaleY(float value)
{
    mScaleY = value;
    engine::DisplayObjectContainer::setScaleY(value);
}

double ButtonBase::AnimationOffsetX() const
{
    // The absolute value makes breathing only enlarge, by 0 to 0.1. With sine here and cosine for
    // the height, the button is widest when it is at its normal height.
    return mAlive ? std::fabs(std::sin(mTotalTime)) * BREATHING_AMPLITUDE : 0;
}

double ButtonBase::AnimationOffsetY() const
{
    return mAlive ? std::fabs(std::cos(mTotalTime)) * BREATHING_AMPLITUDE : 0;
}

double ButtonBase::StateOffsetX() const
{
    if (!mScalingParams) {
        return 0;
    }
    switch (mCurrentState) {
    case HOVER_STATE: return mScalingParams->OnHoverScalingX();
    case DOWN_STATE: return mScalingParams->OnDownScalingX();
    default: return 0;
    }
}

double ButtonBase::StateOffsetY() const
{
    if (!mScalingParams) {
        return 0;
    }
    switch (mCurrentState) {
    case HOVER_STATE: return mScalingParams->OnHoverScalingY();
    case DOWN_STATE: return mScalingParams->OnDownScalingY();
    default: return 0;
    }
}

// Rebuilds the shown values from the logical ones on each call, so offsets never add up from frame
// to frame.
void ButtonBase::advanceTime(double seconds)
{
    if (!mAlive) {
        return;
    }
    mTotalTime += seconds * BREATHING_SPEED;
    const double ax = AnimationOffsetX();
    const double ay = AnimationOffsetY();
    engine::DisplayObjectContainer::setScaleX(static_cast<float>(mScaleX + StateOffsetX() + ax));
    engine::DisplayObjectContainer::setScaleY(static_cast<float>(mScaleY + StateOffsetY() + ay));
    // Keeps the centre where it would stand without the breathing part.
    engine::DisplayObjectContainer::setX(static_cast<float>(mX + (pivotX() - BreathingWidth() / 2) * ax));
    // With pivotY 0, a height of 100 and an offset of 0.1 the button grows by 10 and is shifted by
    // -5, half the growth. A pivot in the middle needs no shift.
    engine::DisplayObjectContainer::setY(static_cast<float>(mY + (pivotY() - BreathingHeight() / 2) * ay));
}

void ButtonBase::ApplyStateScaling()
{
    // For a still button whose class opts out, a state change is recorded but not shown.
    if (!mAlive && !StateScalesWhenStill()) {
        return;
    }
    engine::DisplayObjectContainer::setScaleX(static_cast<float>(mScaleX + AnimationOffsetX() + StateOffsetX()));
    engine::DisplayObjectContainer::setScaleY(static_cast<float>(mScaleY + AnimationOffsetY() + StateOffsetY()));
}

void ButtonBase::EnterState(int state)
{
    mCurrentState = state;
    ApplyStateScaling();
}

void ButtonBase::ShowPosition()
{
    engine::DisplayObjectContainer::setX(mX);
    engine::DisplayObjectContainer::setY(mY);
}

void ButtonBase::NormalizeLogicalPosition()
{
    // Removes the breathing shift first; otherwise it would be snapped into the logical position
    // for good.
    ShowPosition();
    CoordinatesNormalization::NormalizeCoords(this);
    mX = engine::DisplayObjectContainer::x();
    mY = engine::DisplayObjectContainer::y();
}

bool ButtonBase::StrictlyInside(const engine::Rectangle& bounds, float x, float y) const
{
    // A point exactly on an edge counts as outside.
    return x > bounds.left() && y > bounds.top() && x < bounds.right() && y < bounds.bottom();
}

void ButtonBase::OnTouch(engine::TouchEvent& event)
{
    // While another button holds the press, this one ignores the event entirely, hover and cursor
    // included.
    auto holder = ButtonsMutex::CurrentInstanceActive();
    if (holder && holder.get() != this) {
        return;
    }
    engine::Cursor::set(event.interactsWith(*this) ? engine::CursorShape::Hand : engine::CursorShape::Arrow);

    const auto hover = ZestrelGame::IsMobile() ? nullptr : event.getTouch(*this, engine::TouchPhase::Hover);
    const auto began = event.getTouch(*this, engine::TouchPhase::Began);
    const auto moved = event.getTouch(*this, engine::TouchPhase::Moved);
    const auto ended = event.getTouch(*this, engine::TouchPhase::Ended);

    if (hover) {
        EnterState(HOVER_STATE);
    } else if (began) {
        auto clock = ZestrelGame::ButtonsJugglerInstance();
        // A button still gliding back refuses a new press. Accepting it would store a point on the
        // way as the new rest point, and the button would stay displaced.
        if (clock && clock->hasTweens(Self())) {
            return;
        }
        mTouchPos.setTo(began->globalX(), began->globalY());
        mBeginPoint.setTo(mX, mY);
        mBroken = false;
        ButtonsMutex::CurrentInstanceActive(shared_from_this());
        mIsActiveNow = true;
        EnterState(DOWN_STATE);
    } else if (ended) {
        // The press was refused or given up, for example because the button left the stage, so its
        // release means nothing here.
        if (!mIsActiveNow) {
            return;
        }
        StageBoundsForTouch(mHelperRectangle);
        if (!StrictlyInside(mHelperRectangle, ended->globalX(), ended->globalY())) {
            EnterState(UP_STATE);
        } else {
            // A mouse still rests on the button after the click, while a lifted finger does not.
            EnterState(ZestrelGame::IsMobile() ? UP_STATE : HOVER_STATE);
            // Done before Trigger, whose handler may take the button off the stage:
            // OnRemovedFromStage then disarms the listener again.
            ArmAfterRelease(ended);
            // A second finger anywhere on the stage cancels the trigger, not the sound.
            if (event.allTouches().size() <= 1) {
                Trigger();
            }
            if (const auto& play = ServiceHooks::Get().playSFX) {
                play(CLICK_SOUND);
            }
        }
        mIsActiveNow = false;
        // Checked again because Trigger may have removed the button, which frees the mutex, and
        // another button may hold it by now.
        if (ButtonsMutex::CurrentInstanceActive().get() == this) {
            ButtonsMutex::CurrentInstanceActive(nullptr);
        }
        StartReturn();
    } else if (moved) {
        if (!mIsActiveNow) {
            return;
        }
        StageBoundsForTouch(mHelperRectangle);
        const float fx = moved->globalX();
        const float fy = moved->globalY();
        if (mCurrentState == UP_STATE) {
            if (StrictlyInside(mHelperRectangle, fx, fy)) {
                EnterState(DOWN_STATE);
            }
        } else {
            // Leaving takes 5 units more than coming back, so a finger trembling on the edge does
            // not make the state flicker. With a right edge at 100, the button goes up at 105 and
            // down again below 100.
            engine::Rectangle grown(mHelperRectangle.x - MAX_DRAG_DIST, mHelperRectangle.y - MAX_DRAG_DIST,
                                    mHelperRectangle.width + 2 * MAX_DRAG_DIST,
                                    mHelperRectangle.height + 2 * MAX_DRAG_DIST);
            if (!StrictlyInside(grown, fx, fy)) {
                EnterState(UP_STATE);
            }
        }
        // Tested before this event's move: the button may stand one step beyond the limit.
        if (MathFunctions::Distance2DParam(mBeginPoint.x, mBeginPoint.y, mX, mY) > DRAG_LIMIT) {
            StartReturn();
            // Stays set until the next press: the finger no longer drags the button, yet a release
            // inside still triggers it.
            mBroken = true;
        }
        if (!mBroken) {
            // Follows the finger by its step since the last event: a move from 110 to 113 takes mX
            // from 50 to 53.
            setX(mX + (fx - mTouchPos.x));
            setY(mY + (fy - mTouchPos.y));
            mTouchPos.setTo(fx, fy);
        }
    } else if (!event.interactsWith(*this)) {
        // Reached when no phase above applies to the button, such as when the pointer has moved
        // off it.
        EnterState(UP_STATE);
    }
}

void ButtonBase::StartReturn()
{
    auto clock = ZestrelGame::ButtonsJugglerInstance();
    if (!clock) {
        return;
    }
    std::weak_ptr<ButtonBase> weak = Self();
    clock->tween(Self(), RETURN_TIME)->moveTo(mBeginPoint.x, mBeginPoint.y).setOnComplete([weak] {
        if (auto self = weak.lock()) {
            self->OnReturnComplete();
        }
    });
}

void ButtonBase::ArmAfterRelease(const std::shared_ptr<engine::Touch>& releasingTouch)
{
    // At most one such listener exists, since the members hold a single id and stage.
    DisarmAfterRelease();
    auto onStage = stage();
    if (!onStage) {
        return;
    }
    std::weak_ptr<ButtonBase> weak = Self();
    std::weak_ptr<engine::Touch> arming = releasingTouch;
    mAfterReleaseStage = onStage;
    mAfterReleaseListener = onStage->addEventListener(engine::Event::TOUCH, [weak, arming](engine::Event& event) {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        auto& touches = static_cast<engine::TouchEvent&>(event);
        // The release that armed the listener is still bubbling up to the stage.
        const auto releasing = arming.lock();
        for (const auto& touch : touches.touches()) {
            if (touch == releasing && touch->phase() == engine::TouchPhase::Ended) {
                return;
            }
        }
        // The listener removes itself here, so it serves one event. From this point it uses just
        // its locals, because its captures may be destroyed with it.
        self->DisarmAfterRelease();
        if (!touches.getTouch(*self, engine::TouchPhase::Moved)) {
            self->EnterState(UP_STATE);
        }
    });
}

void ButtonBase::DisarmAfterRelease()
{
    // An id of 0 means nothing is armed, which makes repeated calls harmless.
    if (mAfterReleaseListener == 0) {
        return;
    }
    if (auto onStage = mAfterReleaseStage.lock()) {
        onStage->removeEventListener(engine::Event::TOUCH, mAfterReleaseListener);
    }
    mAfterReleaseListener = 0;
    mAfterReleaseStage.reset();
}

void ButtonBase::OnAddedToStage()
{
    // Clears a hover or down state left over from an earlier stay on the stage.
    EnterState(UP_STATE);
    if (auto clock = ZestrelGame::ButtonsJugglerInstance()) {
        clock->add(std::static_pointer_cast<engine::Animatable>(Self()));
    }
}

void ButtonBase::OnRemovedFromStage()
{
    // Without this, a button removed during a press would keep the mutex, and the others would go
    // on ignoring touches.
    if (ButtonsMutex::CurrentInstanceActive().get() == this) {
        ButtonsMutex::CurrentInstanceActive(nullptr);
    }
    mIsActiveNow = false;
    DisarmAfterRelease();
    if (auto clock = ZestrelGame::ButtonsJugglerInstance()) {
        clock->remove(static_cast<engine::Animatable*>(this));
        // An unfinished return would otherwise go on after removal, and OnTouch refuses presses
        // while a tween is left.
        clock->removeTweens(Self());
    }
}
