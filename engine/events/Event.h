#pragma once

#include <string>

namespace engine {

class EventDispatcher;

// A notification travelling to listeners. Subclasses carry their own data (touches,
// resize sizes). Target and current target are valid only during the dispatch.
class Event {
public:
    static constexpr const char* ADDED = "added";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* TOUCH = "touch";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* TRIGGERED = "triggered";
    static constexpr const char* CONTEXT_CREATED = "contextCreated";

    explicit Event(std::string type, bool bubbles = false) : type_(std::move(type)), bubbles_(bubbles) {}
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }

    // No further dispatchers up the parent chain get the event.
    void stopPropagation() { stopsPropagation_ = true; }
    // As stopPropagation, and the remaining listeners of the current dispatcher are skipped too.
    void stopImmediatePropagation() { stopsPropagation_ = true; stopsImmediately_ = true; }
    bool propagationStopped() const { return stopsPropagation_; }

    // Lets a broadcaster reuse one event object across many dispatches.
    void reset() { target_ = nullptr; currentTarget_ = nullptr; stopsPropagation_ = false; stopsImmediately_ = false; }

private:
    friend class EventDispatcher;
    std::string type_;
    bool bubbles_;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    bool stopsPropagation_ = false;
    bool stopsImmediately_ = false;
};

} // namespace engine
