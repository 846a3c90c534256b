#pragma once

#include "engine/display/DisplayObjectContainer.h"

#include <memory>
#include <string>

namespace engine {
class Quad;
class TextField;
}
class CommonPopupBase;

// The modal please-wait overlay: a dark quad that swallows every touch and, once it has
// faded in, a wooden box with a title, a message and a looping animation.
class NetworkActivity : public engine::DisplayObjectContainer {
public:
    static constexpr double FADE_TIME = 0.4;
    static constexpr float DARK_ALPHA = 0.7f;

    virtual void OnResize();
    virtual void turnOn(const std::string& message = "");
    virtual void turnOff();
    bool IsOn() const { return mOn; }
    bool BoxShown() const;
    const std::shared_ptr<engine::TextField>& Message() const { return description_tf; }

protected:
    // The variant's box and animation.
    virtual void BuildVariant() = 0;
    virtual void LayoutVariant() = 0;
    virtual void RestartAnimation() = 0;
    virtual void StepAnimation() = 0;
    void Build();
    void SetBoxVisible(bool visible);

    bool mOn = false;
    bool initialized = false;
    std::shared_ptr<engine::Quad> black_out;
    std::shared_ptr<CommonPopupBase> mBox;
    std::shared_ptr<engine::TextField> title_tf;
    std::shared_ptr<engine::TextField> description_tf;
    std::shared_ptr<engine::DisplayObjectContainer> mAnimation;

private:
    void StopAnimation();
    engine::EventDispatcher::ListenerId mFrameListener = 0;
};
