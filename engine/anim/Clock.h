#pragma once

#include "engine/anim/Animatable.h"
#include "engine/anim/DelayedCall.h"
#include "engine/anim/Tween.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Transient;

// Advances its objects by the elapsed seconds times its speed. A clock is animatable
// itself, so clocks nest. Objects may be added and removed at any time, also from inside
// an advance: an object removed then is not advanced afterwards in that pass, one added
// then is first advanced in the next pass. Finished tweens and delayed calls leave by
// themselves.
class Clock : public Animatable {
public:
    Clock() = default;
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

    // Adding an object twice keeps one entry; a clock cannot hold itself.
    void add(const std::shared_ptr<Animatable>& object);
    void remove(const Animatable* object);
    void remove(const std::shared_ptr<Animatable>& object) { remove(object.get()); }
    bool contains(const Animatable* object) const;
    bool contains(const std::shared_ptr<Animatable>& object) const { return contains(object.get()); }
    // Drops every object.
    void purge();
    // Objects held and not yet finished.
    size_t objectCount() const;

    double speed() const { return speed_; }
    // 0 pauses the clock; negative speeds are refused (std::invalid_argument).
    void setSpeed(double speed);
    // The clock's own time: the sum of every advance times the speed in force.
    double elapsedTime() const { return elapsedTime_; }

    // Calls back once after a delay of this clock's time.
    std::shared_ptr<DelayedCall> delayCall(DelayedCall::Callback callback, double delay);
    // Calls back every interval, count times in all (0: until cancelled).
    std::shared_ptr<DelayedCall> repeatCall(DelayedCall::Callback callback, double interval, int count = 0);

    // Makes a tween of the target and adds it.
    template <class T>
    std::shared_ptr<Tween> tween(const std::shared_ptr<T>& target, double time,
                                 const std::string& transition = Transitions::LINEAR)
    {
        auto created = Tween::create(target, time, transition);
        add(created);
        return created;
    }
    // Removes every tween of the target held by this clock (not by nested clocks).
    void removeTweens(const std::shared_ptr<const void>& target);
    bool hasTweens(const std::shared_ptr<const void>& target) const;

    void advanceTime(double seconds) override;

private:
    struct Entry {
        std::shared_ptr<Animatable> object;
        // Views of the same object, kept so that no cast runs per frame.
        Transient* transient = nullptr;
        Tween* tween = nullptr;
    };

    void clearSlot(size_t index);
    void compact();

    std::vector<Entry> entries_;
    double speed_ = 1.0;
    double elapsedTime_ = 0.0;
    // Above 0 while a pass or a loop over the slots runs: slots are then only emptied.
    int advancing_ = 0;
    bool holes_ = false;
};

} // namespace engine
