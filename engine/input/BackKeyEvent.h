#pragma once

#include "engine/events/Event.h"

union SDL_Event;

namespace engine {

// "backKey": the Escape key on a keyboard and the back key of an Android device, one event.
// Its default action is leaving the program; a listener that handles the key prevents it.
class BackKeyEvent : public Event {
public:
    static constexpr const char* BACK_KEY = "backKey";

    BackKeyEvent() : Event(BACK_KEY, false) {}

    void preventDefault() { defaultPrevented_ = true; }
    bool defaultPrevented() const { return defaultPrevented_; }

    // True for the key-down of Escape or of the Android back key (key repeats excluded).
    static bool isBackKey(const SDL_Event& event);

private:
    bool defaultPrevented_ = false;
};

} // namespace engine
