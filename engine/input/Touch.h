#pragma once

#include "engine/geom/Point.h"
#include "engine/input/TouchPhase.h"

#include <memory>

namespace engine {

class DisplayObject;

// One finger or the mouse, from the press (or the first hover) to the release. The target
// is the object hit when the touch began; it stays the same while the touch moves.
class Touch {
public:
    explicit Touch(int id) : id_(id) {}

    int id() const { return id_; }
    TouchPhase phase() const { return phase_; }
    std::shared_ptr<DisplayObject> target() const { return target_.lock(); }
    // Stage coordinates now and at the previous change.
    float globalX() const { return globalX_; }
    float globalY() const { return globalY_; }
    float previousGlobalX() const { return previousGlobalX_; }
    float previousGlobalY() const { return previousGlobalY_; }
    // 1 for a single tap, 2 for a quick second tap near the first, and so on.
    int tapCount() const { return tapCount_; }
    // Seconds of input time when the touch last changed.
    double timestamp() const { return timestamp_; }

    // The location in the space of an object (the stage when space is null).
    Point location(const DisplayObject* space) const;
    Point previousLocation(const DisplayObject* space) const;
    Point movement(const DisplayObject* space) const;

    // True when the target is the object or lies inside it.
    bool isTouching(const DisplayObject& object) const;

    // Written by the touch processor (and by tests that build touches by hand).
    void setPhase(TouchPhase phase) { phase_ = phase; }
    void setTarget(const std::shared_ptr<DisplayObject>& target) { target_ = target; }
    void setLocation(float x, float y)
    {
        previousGlobalX_ = globalX_;
        previousGlobalY_ = globalY_;
        globalX_ = x;
        globalY_ = y;
    }
    void resetLocation(float x, float y)
    {
        globalX_ = previousGlobalX_ = x;
        globalY_ = previousGlobalY_ = y;
    }
    void setTapCount(int count) { tapCount_ = count; }
    void setTimestamp(double t) { timestamp_ = t; }

private:
    int id_;
    TouchPhase phase_ = TouchPhase::Began;
    std::weak_ptr<DisplayObject> target_;
    float globalX_ = 0, globalY_ = 0;
    float previousGlobalX_ = 0, previousGlobalY_ = 0;
    int tapCount_ = 0;
    double timestamp_ = 0;
};

} // namespace engine
