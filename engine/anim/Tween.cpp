/*
 * Moves numbers from the values found at the start to end values as time is fed in. The animate()
 * overloads collect the properties, and advanceTime() drives the rest: it runs one clock, negative
 * while a delay lasts, has update() write the eased values, fires the callbacks, and restarts or
 * finishes the tween. Start values are read once, in the first update(), so properties belong
 * before it.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <span>

namespace engine {

namespace {
// Keeps the ratio defined for tweens of no length: they end at their first advance.
constexpr double MIN_TIME = 0.0001;

const std::array<std::string_view, 6> PROPERTY_NAMES = {"x", "y", "scaleX", "scaleY", "rotation", "alpha"};
} // namespace

Tween::Tween(Key, std::shared_ptr<void> target, const AccessTable* access, double time,
             const std::string& transition)
    : target_(target), hasTarget_(target != nullptr), access_(access), totalTime_(std::max(time, MIN_TIME))
{
    setTransition(transition);
}

std::shared_ptr<Tween> Tween::create(double time, const std::string& transition)
{
    return makePooled<Tween>(Key{}, nullptr, nullptr, time, transition);
}

Tween& Tween::animate(std::string_view property, double endValue)
{
    for (size_t i = 0; i < PROPERTY_NAMES.size(); ++i)
        if (PROPERTY_NAMES[i] == property)
            return animate(static_cast<Property>(i), endValue);
    throw std::invalid_argument("Tween: unknown property \"" + std::string(property) + "\"");
}

Tween& Tween::animate(Property property, double endValue)
{
    const auto index = static_cast<size_t>(property);
    // A tween without a target has no table. Testing get alone is enough, as makeAccessTable()
    // fills an entry's two functions together or leaves both null.
    if (!access_ || !(*access_)[index].get)
        throw std::invalid_argument("Tween: the target has no property \"" + std::string(PROPERTY_NAMES[index]) + "\"");
    const Named named{(*access_)[index], 0.0, endValue};
    // A name may be given twice: a seventh entry spills into the vector, and as update() writes in
    // the order of adding, the last one for a property wins.
    if (namedCount_ < named_.size())
        named_[namedCount_++] = named;
    else
        moreNamed_.push_back(named);
    return *this;
}

Tween& Tween::animate(Getter getter, Setter setter, double endValue)
{
    if (!getter || !setter)
        throw std::invalid_argument("Tween: a property needs a getter and a setter");
    Custom custom;
    custom.getter = std::move(getter);
    custom.setter = std::move(setter);
    custom.end = endValue;
    custom_.push_back(std::move(custom));
    return *this;
}

Tween& Tween::moveTo(double x, double y)
{
    animate(Property::X, x);
    return animate(Property::Y, y);
}

Tween& Tween::scaleTo(double scale)
{
    animate(Property::ScaleX, scale);
    return animate(Property::ScaleY, scale);
}

Tween& Tween::fadeTo(double alpha) { return animate(Property::Alpha, alpha); }
Tween& Tween::rotateTo(double radians) { return animate(Property::Rotation, radians); }

Tween& Tween::setTransition(const std::string& name)
{
    curve_ = Transitions::get(name);
    transitionName_ = name;
    return *this;
}

Tween& Tween::setDelay(double seconds)
{
    seconds = std::max(seconds, 0.0);
    // Shifts the clock by the change only, so time already passed still counts: a fresh clock goes
    // to -2 for a delay of 2, and to -1.5 if that is then cut to 1.5.
    currentTime_ += delay_ - seconds;
    delay_ = seconds;
    return *this;
}

Tween& Tween::setRepeatCount(int count)
{
    if (count < 0)
        throw std::invalid_argument("Tween: negative repeat count");
    repeatCount_ = count;
    return *this;
}

Tween& Tween::setRepeatDelay(double seconds)
{
    repeatDelay_ = std::max(seconds, 0.0);
    return *this;
}

Tween& Tween::setReverse(bool reverse)
{
    reverse_ = reverse;
    return *this;
}

Tween& Tween::setOnStart(Callback callback)
{
    onStart_ = std::move(callback);
    return *this;
}

Tween& Tween::setOnUpdate(Callback callback)
{
    onUpdate_ = std::move(callback);
    return *this;
}

Tween& Tween::setOnComplete(Callback callback)
{
    onComplete_ = std::move(callback);
    return *this;
}

double Tween::progress() const
{
    // The clamp gives 0 throughout a delay. Odd cycles of a reversing tween mirror the ratio
    // before easing: a quarter of the way in, the curve gets 0.75.
    const double ratio = std::clamp(currentTime_ / totalTime_, 0.0, 1.0);
    const bool backwards = reverse_ && currentCycle_ % 2 == 1;
    return curve_(backwards ? 1.0 - ratio : ratio);
}

bool Tween::targets(const std::shared_ptr<const void>& object) const
{
    if (!hasTarget_ || !object)
        return false;
    return !target_.owner_before(object) && !object.owner_before(target_);
}

void Tween::call(Callback& callback)
{
    if (!callback)
        return;
    // Moved out while it runs, so that it may replace itself or release the tween.
    auto running = std::move(callback);
    // Emptied outright, so that anything found here after the call was installed by the callback
    // itself; that one stays and the old one is dropped.
    callback = nullptr;
    running();
    if (!callback)
        callback = std::move(running);
}

void Tween::advanceTime(double seconds)
{
    // A long step carries over into the next cycles of a repeating tween.
    while (seconds > 0.0 && !finished()) {
        // A failed lock means a lost target only if there was one, hence hasTarget_. The strong
        // handle keeps the target alive through this pass's setters and callbacks.
        std::shared_ptr<void> target;
        if (hasTarget_) {
            target = target_.lock();
            if (!target) {
                finish();
                return;
            }
        }

        const double previous = currentTime_;
        const double rest = totalTime_ - currentTime_;
        // With a length of 1, the clock at 0.9 and a step of 0.8, the cycle takes 0.1 and 0.7 is
        // carried. After a repeat delay of 0.5 the next pass leaves the clock at 0.2.
        const double carry = seconds > rest ? seconds - rest : 0.0;
        currentTime_ = std::min(currentTime_ + seconds, totalTime_);
        seconds = carry;
        if (currentTime_ <= 0.0)
            return; // still waiting for the delay

        // Repeats raise the cycle number, so onStart fires for the first cycle only. It runs ahead
        // of update(), so changes it makes to the target are seen by the start values.
        if (currentCycle_ < 0 && previous <= 0.0) {
            currentCycle_ = 0;
            call(onStart_);
            if (finished())
                return;
        }
        update(target.get());
        call(onUpdate_);

        if (previous < totalTime_ && currentTime_ >= totalTime_) {
            // A count of 3 falls to 2, then 1, and the third cycle ends in the branch below. 0 is
            // never lowered and so repeats without end.
            if (repeatCount_ == 0 || repeatCount_ > 1) {
                currentTime_ = -repeatDelay_;
                ++currentCycle_;
                if (repeatCount_ > 1)
                    --repeatCount_;
            } else {
                // Settled before the callback runs, which therefore sees completed() as true.
                complete_ = true;
                finish();
                auto onComplete = std::move(onComplete_);
                onComplete_ = nullptr;
                if (onComplete)
                    onComplete();
                return;
            }
        }
    }
}

void Tween::update(void* target)
{
    const std::span<Named> named(named_.data(), namedCount_);
    // Later cycles reuse these values; read again, a repeat would begin at the end value and not
    // move.
    if (!started_) {
        started_ = true;
        for (auto& p : named)
            p.start = p.access.get(target);
        for (auto& p : moreNamed_)
            p.start = p.access.get(target);
        for (auto& p : custom_)
            p.start = p.getter();
    }
    const double eased = progress();
    for (auto& p : named)
        p.access.set(target, p.start + (p.end - p.start) * eased);
    for (auto& p : moreNamed_)
        p.access.set(target, p.start + (p.end - p.start) * eased);
    for (auto& p : custom_)
        p.setter(p.start + (p.end - p.start) * eased);
}

} // namespace engine
