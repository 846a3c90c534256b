#include "engine/anim/Clock.h"

#include "engine/anim/Transient.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {
// Holds compaction off while slots are walked, also when a callback throws.
struct Walk {
    explicit Walk(int& depth) : depth_(depth) { ++depth_; }
    ~Walk() { --depth_; }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
    int& depth_;
};
} // namespace

void Clock::add(const std::shared_ptr<Animatable>& object)
{
    if (!object || contains(object.get()))
        return;
    if (object.get() == this)
        throw std::invalid_argument("Clock: a clock cannot advance itself");
    Entry entry;
    entry.object = object;
    entry.transient = dynamic_cast<Transient*>(object.get());
    entry.tween = dynamic_cast<Tween*>(object.get());
    entries_.push_back(std::move(entry));
}

void Clock::remove(const Animatable* object)
{
    if (!object)
        return;
    {
        Walk walk(advancing_);
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].object.get() == object) {
                clearSlot(i);
                break;
            }
    }
    compact();
}

bool Clock::contains(const Animatable* object) const
{
    if (!object)
        return false;
    for (const auto& entry : entries_)
        if (entry.object.get() == object)
            return !(entry.transient && entry.transient->finished());
    return false;
}

void Clock::purge()
{
    {
        Walk walk(advancing_);
        for (size_t i = 0; i < entries_.size(); ++i)
            clearSlot(i);
    }
    compact();
}

size_t Clock::objectCount() const
{
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
        [](const Entry& e) { return e.object && !(e.transient && e.transient->finished()); }));
}

void Clock::setSpeed(double speed)
{
    if (!(speed >= 0.0))
        throw std::invalid_argument("Clock: speed must not be negative");
    speed_ = speed;
}

std::shared_ptr<DelayedCall> Clock::delayCall(DelayedCall::Callback callback, double delay)
{
    auto call = makePooled<DelayedCall>(std::move(callback), delay, 1);
    add(call);
    return call;
}

std::shared_ptr<DelayedCall> Clock::repeatCall(DelayedCall::Callback callback, double interval, int count)
{
    auto call = makePooled<DelayedCall>(std::move(callback), interval, count);
    add(call);
    return call;
}

void Clock::removeTweens(const std::shared_ptr<const void>& target)
{
    if (!target)
        return;
    {
        Walk walk(advancing_);
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].tween && entries_[i].tween->targets(target))
                clearSlot(i);
    }
    compact();
}

bool Clock::hasTweens(const std::shared_ptr<const void>& target) const
{
    if (!target)
        return false;
    return std::any_of(entries_.begin(), entries_.end(),
        [&](const Entry& e) { return e.tween && !e.tween->finished() && e.tween->targets(target); });
}

void Clock::advanceTime(double seconds)
{
    const double step = seconds * speed_;
    if (!(step > 0.0))
        return;
    elapsedTime_ += step;

    {
        Walk walk(advancing_);
        // Objects added during this pass sit beyond `count` and wait for the next one; removed
        // ones leave an empty slot behind, which is skipped and compacted at the end.
        const size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i) {
            if (!entries_[i].object)
                continue;
            if (entries_[i].transient && entries_[i].transient->finished()) {
                clearSlot(i);
                continue;
            }
            // Held for the call: the object may remove itself or purge the clock meanwhile,
            // and the vector may grow, so the slot is looked up again afterwards.
            std::shared_ptr<Animatable> object = entries_[i].object;
            Transient* transient = entries_[i].transient;
            object->advanceTime(step);
            if (transient && transient->finished() && entries_[i].object == object)
                clearSlot(i);
        }
    }
    compact();
}

void Clock::clearSlot(size_t index)
{
    Entry& entry = entries_[index];
    if (!entry.object)
        return;
    // Released only after the slot is empty: its destructor may call back into the clock.
    auto released = std::move(entry.object);
    entry.object = nullptr;
    entry.transient = nullptr;
    entry.tween = nullptr;
    holes_ = true;
}

void Clock::compact()
{
    if (advancing_ > 0 || !holes_)
        return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.object; }),
        entries_.end());
    holes_ = false;
}

} // namespace engine
