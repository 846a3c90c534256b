#pragma once

#include "engine/events/Event.h"

// The mobile bridge's login notifications, by type name, without data.
class FacebookEvent : public engine::Event {
public:
    static constexpr const char* LOGGED_IN_EVENT = "facebookLoggedInEvent";
    static constexpr const char* LOGGED_OUT_EVENT = "facebookLoggedOutEvent";
    static constexpr const char* LOG_IN_FAILED_EVENT = "facebookLogInFailedEvent";

    explicit FacebookEvent(const char* type, bool bubbles = false) : engine::Event(type, bubbles) {}
};
