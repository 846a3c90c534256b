#pragma once

#include <memory>

namespace engine {
class DisplayObject;
}

// The button, of either kind, that holds the press in progress. Not a lock: every other
// button ignores touch events while the slot is held.
class ButtonsMutex {
public:
    ButtonsMutex() = delete;

    static std::shared_ptr<engine::DisplayObject> CurrentInstanceActive() { return sCurrentInstanceActive.lock(); }
    static void CurrentInstanceActive(const std::shared_ptr<engine::DisplayObject>& button)
    {
        sCurrentInstanceActive = button;
    }

private:
    static std::weak_ptr<engine::DisplayObject> sCurrentInstanceActive;
};
