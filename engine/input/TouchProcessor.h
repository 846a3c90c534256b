#pragma once

#include "engine/input/Touch.h"
#include "engine/input/TouchEvent.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

union SDL_Event;

namespace engine {

class DisplayObject;
class Stage;

// Turns mouse and finger input into touches on a stage: hit tests where a touch begins,
// keeps the touch's target while it moves, counts the touches on the stage, and once per
// frame sends each touched object a bubbling TouchEvent and every stage-wide listener all
// touches. Input is queued and takes effect at the next advance, in the order it came; a
// touch that changes twice before an advance is delivered in both states.
class TouchProcessor {
public:
    using StageListener = std::function<void(TouchEvent&)>;
    static constexpr int MOUSE_ID = 0;

    explicit TouchProcessor(std::shared_ptr<Stage> stage);

    // Input in stage coordinates (scripted touches and tests use this directly).
    void enqueue(int id, TouchPhase phase, float x, float y);
    // Mouse and finger events of SDL, mapped from the window onto the stage through the
    // view. Returns true when the event was input for touches.
    bool handleSdlEvent(const SDL_Event& event);
    // The window (in SDL's window coordinates) shows the whole stage, edge to edge.
    void setView(float windowWidth, float windowHeight, float stageWidth, float stageHeight);

    // Applies the queued input and delivers the resulting touches.
    void advanceTime(double seconds);
    // Ends every touch that is down (the program lost focus) and forgets the hover.
    void cancelTouches();

    // Touches that are down (pressed and not yet released) on the stage.
    int touchCount() const;
    const std::vector<std::shared_ptr<Touch>>& touches() const { return touches_; }

    uint64_t addStageListener(StageListener listener);
    void removeStageListener(uint64_t id);

    // Two presses count as a double tap within this time (seconds) and distance (stage units).
    void setMultiTapTime(double seconds) { multiTapTime_ = seconds; }
    void setMultiTapDistance(float distance) { multiTapDistance_ = distance; }

private:
    struct Pending {
        int id;
        TouchPhase phase;
        float x, y;
    };
    struct EndedTap {
        float x, y;
        double time;
        int count;
    };

    void apply(const Pending& input);
    void deliver();
    std::shared_ptr<Touch> find(int id) const;
    std::shared_ptr<DisplayObject> hit(float x, float y) const;
    int fingerId(int64_t sdlFinger, bool create);

    std::weak_ptr<Stage> stage_;
    std::vector<std::shared_ptr<Touch>> touches_;
    std::vector<Pending> queue_;
    std::vector<int> changedIds_;
    std::vector<std::weak_ptr<DisplayObject>> hoverLeft_;
    std::vector<EndedTap> recentTaps_;
    std::map<int64_t, int> fingers_;
    std::vector<std::pair<uint64_t, std::shared_ptr<StageListener>>> stageListeners_;
    uint64_t nextListenerId_ = 1;
    int nextFingerId_ = 1;
    double time_ = 0;
    double multiTapTime_ = 0.3;
    float multiTapDistance_ = 25.0f;
    float windowWidth_ = 1, windowHeight_ = 1, stageWidth_ = 1, stageHeight_ = 1;
    bool shift_ = false, ctrl_ = false;
};

} // namespace engine
