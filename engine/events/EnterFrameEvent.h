#pragma once

#include "engine/events/Event.h"

namespace engine {

// Once per frame to every listener on the stage, with the seconds since the last frame.
class EnterFrameEvent : public Event {
public:
    EnterFrameEvent() : Event(Event::ENTER_FRAME) {}
    double passedTime() const { return passedTime_; }
    void setPassedTime(double seconds) { passedTime_ = seconds; }

private:
    double passedTime_ = 0.0;
};

} // namespace engine
