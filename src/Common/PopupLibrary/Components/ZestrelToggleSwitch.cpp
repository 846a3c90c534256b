/*
 * Shows an on/off switch whose state, thumb and groove change together in Set. Create builds the
 * children and starts the switch on; from then on a single touch is passed to TouchBegan,
 * TouchMoved and TouchEnded in the control's own coordinates. Moving only slides the thumb, while
 * the release flips the state and reports it. TurnOn and TurnOff reach the same Set from code,
 * with the report optional.
 */
#include "Common/PopupLibrary/Components/ZestrelToggleSwitch.h"

#include "Common/PopupLibrary/PopupRoutines.h"
#include "Common/Utils/TextFieldRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "engine/display/Image.h"
#include "engine/input/TouchEvent.h"
#include "engine/text/TextField.h"

#include <algorithm>

std::shared_ptr<ZestrelToggleSwitch> ZestrelToggleSwitch::Create()
{
    auto control = std::make_shared<ZestrelToggleSwitch>();
    // Kept out of the constructor because Build calls shared_from_this, which needs an owning
    // shared_ptr to exist already.
    control->Build();
    return control;
}

void ZestrelToggleSwitch::Build()
{
    // The groove takes one colour per state, so no strip of the other shows beside the thumb.
    auto track = PopupRoutines::NewImage("wooden_toggle_track");
    addChild(track);
    mOnTrack = PopupRoutines::NewImage("wooden_toggle_track_on");
    mOnTrack->setTouchable(false);
    addChild(mOnTrack);
    const float width = track->width();
    const float height = track->height();
    const auto label = [&](const char* key, float x) {
        auto text = PopupRoutines::NewText(width / 2 - 4, height - 8, UtilFunctions::GetTranslatedString(key), 11,
            0xFFFFFF, 0x6E3F17);
        text->setX(x + 2);
        text->setY(4);
        text->setTouchable(false);
        TextFieldRoutines::RegisterTextField(text, key);
        addChild(text);
    };
    label("SettingsPopup/onText", 0);
    label("SettingsPopup/offText", width / 2);
    mThumb = PopupRoutines::NewImage("wooden_toggle_thumb");
    mThumb->setY(THUMB_Y);
    addChild(mThumb);
    // The switch holds this listener itself, so capturing a shared_ptr would keep the switch alive
    // for good.
    std::weak_ptr<ZestrelToggleSwitch> weak =
        std::static_pointer_cast<ZestrelToggleSwitch>(shared_from_this());
    addEventListener(engine::Event::TOUCH, [weak](engine::Event& event) {
        const auto self = weak.lock();
        if (!self)
            return;
        const auto touches = static_cast<engine::TouchEvent&>(event).getTouches(*self);
        if (touches.size() != 1)
            return;
        const auto& touch = touches.front();
        const float x = touch->location(self.get()).x;
        switch (touch->phase()) {
        case engine::TouchPhase::Began: self->TouchBegan(x); break;
        case engine::TouchPhase::Moved: self->TouchMoved(x); break;
        case engine::TouchPhase::Ended: self->TouchEnded(); break;
        default: break;
        }
    });
    // No change listener can be set yet, so this only brings the thumb and the groove in line with
    // the state.
    TurnOn(true);
}

float ZestrelToggleSwitch::ThumbX() const { return mThumb ? mThumb->x() : 0; }

// Keeps the finger's offset from the thumb, so the thumb does not jump when dragged: a touch at 40
// with the thumb at 35 stores 5, and a move to 30 puts it at 25.
void ZestrelToggleSwitch::TouchBegan(float x) { mGrab = x - ThumbX(); }

void ZestrelToggleSwitch::TouchMoved(float x)
{
    if (mThumb)
        mThumb->setX(std::clamp(x - mGrab, THUMB_OFF_X, THUMB_ON_X));
}

void ZestrelToggleSwitch::TouchEnded()
{
    // Only the state decides, not where the thumb was dragged to.
    if (mState == STATE_ON)
        TurnOff(true);
    else
        TurnOn(true);
}

void ZestrelToggleSwitch::TurnOn(bool dispatch) { Set(STATE_ON, dispatch); }

void ZestrelToggleSwitch::TurnOff(bool dispatch) { Set(STATE_OFF, dispatch); }

void ZestrelToggleSwitch::Set(const char* state, bool dispatch)
{
    mState = state;
    if (mThumb)
        mThumb->setX(mState == STATE_ON ? THUMB_ON_X : THUMB_OFF_X);
    if (mOnTrack)
        mOnTrack->setVisible(mState == STATE_ON);
    // Called last, so the listener finds the switch already updated. It also runs when the state
    // was set to what it already was.
    if (dispatch && mOnChange)
        mOnChange(mState);
}
