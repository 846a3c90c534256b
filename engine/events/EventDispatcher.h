#pragma once

#include "engine/events/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Listeners by event type. Listeners may add and remove listeners (their own included)
// while an event is being dispatched: removed ones are not called again, added ones
// hear from the next event on. Bubbling events continue to bubbleParent().
class EventDispatcher {
public:
    using Listener = std::function<void(Event&)>;
    using ListenerId = std::uint64_t;

    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher() = default;

    ListenerId addEventListener(const std::string& type, Listener listener);
    void removeEventListener(const std::string& type, ListenerId id);
    // All listeners of the type, or every listener when the type is empty.
    void removeEventListeners(const std::string& type = "");
    bool hasEventListener(std::string_view type) const;

    // Delivers to this dispatcher, then (for a bubbling event) to each bubble parent in
    // turn until one stops propagation.
    void dispatchEvent(Event& event);
    // Shorthand for a plain event of the given type.
    void dispatchEventWith(const std::string& type, bool bubbles = false);

protected:
    // The next dispatcher a bubbling event reaches; display objects return their parent.
    virtual std::shared_ptr<EventDispatcher> bubbleParent() const { return nullptr; }
    // A strong reference to this dispatcher (if it is shared-owned), held during a
    // dispatch so that a listener that drops the last other owner does not free it mid-way.
    virtual std::shared_ptr<const void> selfReference() const { return nullptr; }
    // Calls this dispatcher's own listeners only.
    void invokeListeners(Event& event);
    // Told whenever listeners of a type come (delta > 0) or go (delta < 0).
    virtual void listenersChanged(const std::string& /*type*/, int /*delta*/) {}

private:
    struct Entry {
        std::string type;
        ListenerId id;
        std::shared_ptr<Listener> listener; // null once removed
    };
    void compact();

    std::vector<Entry> entries_;
    int dispatchDepth_ = 0;
    bool needsCompact_ = false;
    static ListenerId nextId_;
};

} // namespace engine
