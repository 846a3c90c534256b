#pragma once

#include "engine/events/Event.h"

namespace engine {

// The window or viewport changed size (pixels).
class ResizeEvent : public Event {
public:
    ResizeEvent(int width, int height) : Event(Event::RESIZE), width_(width), height_(height) {}
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_;
    int height_;
};

} // namespace engine
