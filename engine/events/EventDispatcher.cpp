/*
 * Keeps listeners in one list, in the order they were added, and delivers an event to those whose
 * type matches. Removal only clears the pointer in an entry; compact() erases the entry once no
 * dispatch is running on this dispatcher, so the indices of a running loop stay valid. After its
 * own listeners, a bubbling event climbs through bubbleParent().
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>

namespace engine {

// Shared by all dispatchers, so two of them do not hand out the same id.
EventDispatcher::ListenerId EventDispatcher::nextId_ = 1;

EventDispatcher::ListenerId EventDispatcher::addEventListener(const std::string& type, Listener listener) {
    ListenerId id = nextId_++;
    entries_.push_back(Entry{type, id, std::make_shared<Listener>(std::move(listener))});
    listenersChanged(type, 1);
    return id;
}

void EventDispatcher::removeEventListener(const std::string& type, ListenerId id) {
    int removed = 0;
    for (auto& e : entries_) {
        if (e.id == id && e.type == type && e.listener) {
            e.listener = nullptr;
            needsCompact_ = true;
            ++removed;
        }
    }
    compact();
    if (removed) listenersChanged(type, -removed);
}

void EventDispatcher::removeEventListeners(const std::string& type) {
    std::vector<std::string> gone;
    for (auto& e : entries_) {
        if ((type.empty() || e.type == type) && e.listener) {
            e.listener = nullptr;
            needsCompact_ = true;
            // The type is copied because compact() may erase the entry before listenersChanged()
            // runs, and an empty argument can match several types.
            gone.push_back(e.type);
        }
    }
    compact();
    for (const std::string& t : gone) listenersChanged(t, -1);
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.listener && e.type == type; });
}

void EventDispatcher::compact() {
    // With nested dispatches the erase waits for the outermost one.
    if (dispatchDepth_ > 0 || !needsCompact_) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.listener; });
    needsCompact_ = false;
}

void EventDispatcher::invokeListeners(Event& event) {
    if (entries_.empty()) return;
    event.currentTarget_ = this;
    ++dispatchDepth_;
    // Only listeners present when the dispatch started; indices stay valid because
    // removal during a dispatch only clears entries.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count && !event.stopsImmediately_; ++i) {
        if (!entries_[i].listener || entries_[i].type != event.type()) continue;
        // The copy keeps the function alive while it runs, even if entries_ grows and moves its
        // elements.
        std::shared_ptr<Listener> call = entries_[i].listener; // it may remove itself
        (*call)(event);
    }
    --dispatchDepth_;
    compact();
}

void EventDispatcher::dispatchEvent(Event& event) {
    std::shared_ptr<const void> keepAlive = selfReference();
    EventDispatcher* previousTarget = event.target_;
    event.target_ = this;
    invokeListeners(event);
    if (event.bubbles() && !event.stopsPropagation_) {
        // Looked up after the listeners ran, so a listener that changes the parent changes the
        // path.
        std::shared_ptr<EventDispatcher> next = bubbleParent();
        while (next && !event.stopsPropagation_) {
            next->invokeListeners(event);
            next = next->bubbleParent();
        }
    }
    // An event sent again from inside a listener gets its outer target back.
    if (previousTarget) event.target_ = previousTarget;
}

void EventDispatcher::dispatchEventWith(const std::string& type, bool bubbles) {
    Event event(type, bubbles);
    dispatchEvent(event);
}

} // namespace engine
