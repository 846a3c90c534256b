#pragma once

#include "engine/display/DisplayObjectContainer.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Image;
class TextField;
}

// The wooden on/off switch: a tap or a drag of the thumb flips it once on release.
class ZestrelToggleSwitch : public engine::DisplayObjectContainer {
public:
    static constexpr const char* STATE_ON = "on";
    static constexpr const char* STATE_OFF = "off";
    static constexpr float THUMB_ON_X = 35;
    static constexpr float THUMB_OFF_X = 1.1f;
    static constexpr float THUMB_Y = 0.85f;

    static std::shared_ptr<ZestrelToggleSwitch> Create();
    ZestrelToggleSwitch() = default;

    const std::string& State() const { return mState; }
    void TurnOn(bool dispatch = true);
    void TurnOff(bool dispatch = true);
    // The change event: the state after the change.
    void OnChange(std::function<void(const std::string&)> listener) { mOnChange = std::move(listener); }
    float ThumbX() const;

    // Touch phases on the control in its own units (the touch handler and tests).
    void TouchBegan(float x);
    void TouchMoved(float x);
    void TouchEnded();

private:
    void Build();
    void Set(const char* state, bool dispatch);

    std::string mState = STATE_ON;
    std::shared_ptr<engine::Image> mThumb;
    std::shared_ptr<engine::Image> mOnTrack;
    float mGrab = 0;
    std::function<void(const std::string&)> mOnChange;
};
