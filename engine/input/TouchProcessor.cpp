/*
 * Turns SDL mouse and finger events into touches in stage coordinates and tells display objects
 * about them. handleSdlEvent() mainly queues input; advanceTime() later runs the queue through
 * apply(), which changes the touches, and deliver(), which sends the events. changedIds_ ties the
 * steps together: it names the touches changed in the current pass and is emptied after delivery.
 * hoverLeft_ remembers objects the mouse has left, so that they are told although no touch points
 * at them any more.
 */
#include "engine/input/TouchProcessor.h"

#include "engine/display/DisplayObject.h"
#include "engine/display/Stage.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

// Window and stage units are one to one until setView() says otherwise.
TouchProcessor::TouchProcessor(std::shared_ptr<Stage> stage) : stage_(stage)
{
    if (stage)
        setView(stage->stageWidth(), stage->stageHeight(), stage->stageWidth(), stage->stageHeight());
}

void TouchProcessor::setView(float windowWidth, float windowHeight, float stageWidth, float stageHeight)
{
    // At least 1, because handleSdlEvent() divides by the window size.
    windowWidth_ = std::max(1.0f, windowWidth);
    windowHeight_ = std::max(1.0f, windowHeight);
    stageWidth_ = stageWidth;
    stageHeight_ = stageHeight;
}

void TouchProcessor::enqueue(int id, TouchPhase phase, float x, float y) { queue_.push_back({id, phase, x, y}); }

// Gives each pressed finger an id from a rising counter; -1 means the finger is unknown and create
// is false.
int TouchProcessor::fingerId(int64_t sdlFinger, bool create)
{
    auto it = fingers_.find(sdlFinger);
    if (it != fingers_.end())
        return it->second;
    if (!create)
        return -1;
    const int id = nextFingerId_++;
    fingers_[sdlFinger] = id;
    return id;
}

bool TouchProcessor::handleSdlEvent(const SDL_Event& event)
{
    // The program may size its stage after the view was set: the window maps onto the stage
    // as it is now.
    float stageWidth = stageWidth_, stageHeight = stageHeight_;
    if (const auto stage = stage_.lock()) {
        stageWidth = stage->stageWidth();
        stageHeight = stage->stageHeight();
    }
    // The mouse reports window units, fingers report fractions of the window. With a window 800
    // wide and a stage 400 wide, mouse x 300 gives 300 × 0.5 = 150, and finger x 0.25 gives 0.25 ×
    // 400 = 100.
    const float mx = stageWidth / windowWidth_, my = stageHeight / windowHeight_;
    switch (event.type) {
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID)
            return false; // the finger events carry it
        enqueue(MOUSE_ID, (event.motion.state & SDL_BUTTON_LMASK) ? TouchPhase::Moved : TouchPhase::Hover,
                event.motion.x * mx, event.motion.y * my);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
            return false;
        enqueue(MOUSE_ID, event.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended,
                event.button.x * mx, event.button.y * my);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const bool down = event.type == SDL_FINGERDOWN;
        const int id = fingerId(event.tfinger.fingerId, down);
        // A finger still down after cancelTouches() has no mapping left; its events are used up
        // without effect until it is pressed again.
        if (id < 0)
            return true;
        const TouchPhase phase = down ? TouchPhase::Began
                                 : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
        enqueue(id, phase, event.tfinger.x * stageWidth, event.tfinger.y * stageHeight);
        // SDL may give the same finger id to a later press, which must become a new touch.
        if (event.type == SDL_FINGERUP)
            fingers_.erase(event.tfinger.fingerId);
        return true;
    }
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
            // Only a hovering mouse disappears; a pressed one keeps its touch so that a drag can
            // continue. The id noted below makes the next advanceTime() deliver even when the
            // queue is empty.
            if (auto mouse = find(MOUSE_ID); mouse && mouse->phase() == TouchPhase::Hover) {
                hoverLeft_.push_back(mouse->target());
                touches_.erase(std::remove(touches_.begin(), touches_.end(), mouse), touches_.end());
                changedIds_.push_back(MOUSE_ID);
            }
            return true;
        }
        return false;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // The modifiers are only noted for later touch events; returning false leaves the key to
        // other handlers.
        const Uint16 mod = event.key.keysym.mod;
        shift_ = (mod & KMOD_SHIFT) != 0;
        ctrl_ = (mod & KMOD_CTRL) != 0;
        return false;
    }
    default:
        return false;
    }
}

std::shared_ptr<Touch> TouchProcessor::find(int id) const
{
    for (const auto& touch : touches_)
        if (touch->id() == id)
            return touch;
    return nullptr;
}

std::shared_ptr<DisplayObject> TouchProcessor::hit(float x, float y) const
{
    auto stage = stage_.lock();
    if (!stage)
        return nullptr;
    auto target = stage->hitTest(Point(x, y));
    // A position that hits nothing still gets a target, the stage itself.
    return target ? target : std::static_pointer_cast<DisplayObject>(stage);
}

// Applies one input to its touch. Input that does not fit the touch's phase returns early, so it
// changes no timestamp and adds nothing to changedIds_.
void TouchProcessor::apply(const Pending& in)
{
    auto touch = find(in.id);
    switch (in.phase) {
    case TouchPhase::Hover: {
        if (touch && touch->phase() != TouchPhase::Hover)
            return; // a pressed mouse reports moves, not hovers
        if (!touch) {
            touch = std::make_shared<Touch>(in.id);
            touch->resetLocation(in.x, in.y);
            touches_.push_back(touch);
        } else {
            touch->setLocation(in.x, in.y);
        }
        touch->setPhase(TouchPhase::Hover);
        auto target = hit(in.x, in.y);
        if (auto old = touch->target(); old && old != target)
            hoverLeft_.push_back(old);
        touch->setTarget(target);
        break;
    }
    case TouchPhase::Began: {
        if (touch && touch->phase() != TouchPhase::Hover)
            return; // already down
        if (!touch) {
            touch = std::make_shared<Touch>(in.id);
            touches_.push_back(touch);
        } else if (auto old = touch->target()) {
            // A press ends the hover, so the object hovered until now is told even if the press
            // hits another one.
            hoverLeft_.push_back(old);
        }
        // Sets the previous position too, so a press shows no movement from the hover before it.
        touch->resetLocation(in.x, in.y);
        touch->setPhase(TouchPhase::Began);
        touch->setTarget(hit(in.x, in.y));
        // A press close to a recent release continues its count: after a single tap at (100, 100),
        // a press at (103, 104) is 5 units away and gets count 2 if multiTapDistance_ allows 5.
        // The matched tap is taken out, as the release of this press records a new one.
        int taps = 1;
        for (auto it = recentTaps_.begin(); it != recentTaps_.end(); ++it) {
            if (std::hypot(it->x - in.x, it->y - in.y) <= multiTapDistance_) {
                taps = it->count + 1;
                recentTaps_.erase(it);
                break;
            }
        }
        touch->setTapCount(taps);
        break;
    }
    case TouchPhase::Stationary:
        return; // a touch becomes stationary by itself when it does not move
    case TouchPhase::Moved:
        // A stationary touch passes this check and can move again.
        if (!touch || touch->phase() == TouchPhase::Hover || touch->phase() == TouchPhase::Ended)
            return;
        touch->setLocation(in.x, in.y);
        touch->setPhase(TouchPhase::Moved);
        break;
    case TouchPhase::Ended:
        if (!touch || touch->phase() == TouchPhase::Hover || touch->phase() == TouchPhase::Ended)
            return;
        touch->setLocation(in.x, in.y);
        touch->setPhase(TouchPhase::Ended);
        recentTaps_.push_back({in.x, in.y, time_, touch->tapCount()});
        break;
    }
    touch->setTimestamp(time_);
    changedIds_.push_back(in.id);
}

void TouchProcessor::advanceTime(double seconds)
{
    time_ += seconds;
    // Old taps go before any input is applied, so apply() need not check their age.
    recentTaps_.erase(std::remove_if(recentTaps_.begin(), recentTaps_.end(),
                                     [this](const EndedTap& t) { return time_ - t.time > multiTapTime_; }),
                      recentTaps_.end());

    size_t next = 0;
    // A press, move and release of one finger queued together take three passes, and listeners see
    // Began, Moved and Ended in turn. Inputs of different touches can share a pass.
    while (next < queue_.size() || !changedIds_.empty()) {
        // One pass takes each touch at most once, so every phase a touch went through is seen.
        while (next < queue_.size()) {
            const Pending& in = queue_[next];
            if (std::find(changedIds_.begin(), changedIds_.end(), in.id) != changedIds_.end())
                break;
            apply(in);
            ++next;
        }
        // The remaining input was all ignored; the queue is used up and the loop ends.
        if (changedIds_.empty())
            continue;
        for (const auto& touch : touches_) {
            const bool changed = std::find(changedIds_.begin(), changedIds_.end(), touch->id()) != changedIds_.end();
            // Without this a touch that rests would repeat its last Began or Moved in events
            // caused by other touches.
            if (!changed && (touch->phase() == TouchPhase::Began || touch->phase() == TouchPhase::Moved))
                touch->setPhase(TouchPhase::Stationary);
        }
        deliver();
        changedIds_.clear();
        // Ended touches go only after delivery, so listeners see the final phase.
        touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                      [](const std::shared_ptr<Touch>& t) { return t->phase() == TouchPhase::Ended; }),
                       touches_.end());
    }
    queue_.clear();
    // Counts again, now without the touches that have ended.
    if (auto stage = stage_.lock())
        stage->setTouchCount(touchCount());
}

void TouchProcessor::deliver()
{
    auto stage = stage_.lock();
    if (stage)
        stage->setTouchCount(touchCount());

    // Snapshots: listeners may add touches' objects, remove them, or cancel input.
    const std::vector<std::shared_ptr<Touch>> all = touches_;
    // Strong references keep the targets alive while listeners change the tree. Each object is
    // listed once, even with several touches on it or when it was also left by the mouse.
    std::vector<std::shared_ptr<DisplayObject>> targets;
    for (const auto& touch : all)
        if (auto target = touch->target(); target && std::find(targets.begin(), targets.end(), target) == targets.end())
            targets.push_back(target);
    for (const auto& weak : hoverLeft_)
        if (auto target = weak.lock(); target && std::find(targets.begin(), targets.end(), target) == targets.end())
            targets.push_back(target);
    // Emptied before listeners run, so anything they cause to be added waits for the next
    // delivery.
    hoverLeft_.clear();

    for (const auto& target : targets) {
        // Stays empty for an object that the mouse has merely left.
        std::vector<std::shared_ptr<Touch>> own;
        for (const auto& touch : all)
            if (touch->target() == target)
                own.push_back(touch);
        TouchEvent event(std::move(own), all, shift_, ctrl_);
        target->dispatchEvent(event);
    }

    // A copy, so listeners may add or remove stage listeners; such changes take effect from the
    // next delivery.
    const auto listeners = stageListeners_;
    for (const auto& [id, listener] : listeners) {
        TouchEvent event(all, all, shift_, ctrl_);
        (*listener)(event);
    }
}

// Drops waiting input and ends every touch at once: pressed touches are delivered as Ended, while
// hovers are removed first and their objects told through hoverLeft_. No tap is recorded, so a
// cancelled press does not count towards a double tap.
void TouchProcessor::cancelTouches()
{
    queue_.clear();
    changedIds_.clear();
    // Fingers still down must be pressed again to be followed.
    fingers_.clear();
    for (const auto& touch : touches_) {
        if (touch->phase() == TouchPhase::Hover) {
            if (auto old = touch->target())
                hoverLeft_.push_back(old);
        } else {
            touch->setPhase(TouchPhase::Ended);
        }
        changedIds_.push_back(touch->id());
    }
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const std::shared_ptr<Touch>& t) { return t->phase() == TouchPhase::Hover; }),
                   touches_.end());
    // No touch existed, so there is nothing to announce.
    if (changedIds_.empty())
        return;
    deliver();
    changedIds_.clear();
    touches_.clear();
    if (auto stage = stage_.lock())
        stage->setTouchCount(0);
}

// Hovers do not count, but a touch in phase Ended does until it is erased.
int TouchProcessor::touchCount() const
{
    return static_cast<int>(std::count_if(touches_.begin(), touches_.end(),
                                          [](const std::shared_ptr<Touch>& t) { return t->phase() != TouchPhase::Hover; }));
}

uint64_t TouchProcessor::addStageListener(StageListener listener)
{
    const uint64_t id = nextListenerId_++;
    // Shared ownership lets the copy in deliver() keep a listener alive if it removes itself while
    // running.
    stageListeners_.emplace_back(id, std::make_shared<StageListener>(std::move(listener)));
    return id;
}

// An unknown id changes nothing.
void TouchProcessor::removeStageListener(uint64_t id)
{
    stageListeners_.erase(std::remove_if(stageListeners_.begin(), stageListeners_.end(),
                                         [id](const auto& entry) { return entry.first == id; }),
                          stageListeners_.end());
}

} // namespace engine
