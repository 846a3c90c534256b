#pragma once

#include "engine/events/Event.h"
#include "engine/input/Touch.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {

class DisplayObject;

// "touch": bubbles from the touched object up through its parents. One event goes to each
// touched object per frame, carrying the touches on that object; allTouches() holds every
// touch of the frame, for gestures that use several fingers at once.
class TouchEvent : public Event {
public:
    TouchEvent(std::vector<std::shared_ptr<Touch>> touches, std::vector<std::shared_ptr<Touch>> allTouches,
               bool shiftKey = false, bool ctrlKey = false)
        : Event(Event::TOUCH, true), touches_(std::move(touches)), allTouches_(std::move(allTouches)),
          shiftKey_(shiftKey), ctrlKey_(ctrlKey)
    {
    }

    const std::vector<std::shared_ptr<Touch>>& touches() const { return touches_; }
    const std::vector<std::shared_ptr<Touch>>& allTouches() const { return allTouches_; }
    bool shiftKey() const { return shiftKey_; }
    bool ctrlKey() const { return ctrlKey_; }

    // Touches of this event on the object (or inside it), optionally of one phase.
    std::vector<std::shared_ptr<Touch>> getTouches(const DisplayObject& target,
                                                   std::optional<TouchPhase> phase = std::nullopt) const;
    // The first such touch (of the given id when id >= 0), or null.
    std::shared_ptr<Touch> getTouch(const DisplayObject& target, std::optional<TouchPhase> phase = std::nullopt,
                                    int id = -1) const;
    // True when any touch of the event is on the object or inside it.
    bool interactsWith(const DisplayObject& target) const;

private:
    std::vector<std::shared_ptr<Touch>> touches_;
    std::vector<std::shared_ptr<Touch>> allTouches_;
    bool shiftKey_;
    bool ctrlKey_;
};

} // namespace engine
