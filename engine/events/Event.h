#pragma once

#include <string>
#include <string_view>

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

    // A C-string type is kept by pointer, so events of the constant types above cost no
    // allocation: pass only literals or constants that outlive the event.
    explicit Event(const char* type, bool bubbles = false) : type_(type), bubbles_(bubbles) {}
    explicit Event(std::string type, bool bubbles = false)
        : ownedType_(std::move(type)), ownsType_(true), type_(ownedType_), bubbles_(bubbles) {}
    Event(const Event& other) { *this = other; }
    Event& operator=(const Event& other)
    {
        if (this == &other)
            return *this;
        ownedType_ = other.ownedType_;
        ownsType_ = other.ownsType_;
        type_ = ownsType_ ? std::string_view(ownedType_) : other.type_;
        bubbles_ = other.bubbles_;
        target_ = other.target_;
        currentTarget_ = other.currentTarget_;
        stopsPropagation_ = other.stopsPropagation_;
        stopsImmediately_ = other.stopsImmediately_;
        return *this;
    }
    virtual ~Event() = default;

    std::string_view type() const { return type_; }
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
    std::string ownedType_;
    bool ownsType_ = false;
    std::string_view type_;
    bool bubbles_ = false;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    bool stopsPropagation_ = false;
    bool stopsImmediately_ = false;
};

} // namespace engine
