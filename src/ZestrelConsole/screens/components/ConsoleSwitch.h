#pragma once

#include "engine/display/DisplayObjectContainer.h"

#include <functional>
#include <memory>

namespace engine {
class Quad;
}

// The console's on/off switch; a tap flips it and reports the new state.
class ConsoleSwitch : public engine::DisplayObjectContainer {
public:
    static constexpr float WIDTH = 44;
    static constexpr float HEIGHT = 24;

    static std::shared_ptr<ConsoleSwitch> Create(std::function<void(bool on)> onChange);
    ConsoleSwitch() = default;

    bool IsOn() const { return mOn; }
    void Toggle();

private:
    void Build();
    void Paint();

    bool mOn = false;
    std::function<void(bool)> mOnChange;
    std::shared_ptr<engine::Quad> mTrack;
    std::shared_ptr<engine::Quad> mThumb;
};
