#pragma once

#include "engine/anim/Transient.h"
#include "engine/anim/Transitions.h"
#include "engine/core/BlockPool.h"
#include "engine/core/InplaceFunction.h"

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// Animates numeric properties from the values they have when the tween starts (after its
// delay) to end values, over a time, under a named easing curve. It watches its target
// through a weak handle and stops, without completing, once the target is gone. When done
// it is finished and leaves its clock.
class Tween : public Transient {
public:
    // Room for a few handles and a completion in place: see InplaceFunction.
    using Callback = InplaceFunction<void(), 64>;
    using Getter = std::function<double()>;
    using Setter = std::function<void(double)>;

    // The named properties: x, y, scaleX, scaleY, rotation (radians) and alpha, reached
    // through the target's methods of the same names (x() and setX(v) and so on).
    enum class Property { X, Y, ScaleX, ScaleY, Rotation, Alpha };

    // A tween of a target. Named properties work on targets that have their methods.
    template <class T>
    static std::shared_ptr<Tween> create(const std::shared_ptr<T>& target, double time,
                                         const std::string& transition = Transitions::LINEAR)
    {
        static_assert(!std::is_const_v<T>, "a tween changes its target");
        if (!target)
            throw std::invalid_argument("Tween: no target");
        return makePooled<Tween>(Key{}, std::static_pointer_cast<void>(target), accessTable<T>(), time,
                                 transition);
    }
    // A tween without a target, for properties given by getter and setter only.
    static std::shared_ptr<Tween> create(double time, const std::string& transition = Transitions::LINEAR);

    // The name is one of "x", "y", "scaleX", "scaleY", "rotation", "alpha".
    Tween& animate(std::string_view property, double endValue);
    Tween& animate(Property property, double endValue);
    Tween& animate(Getter getter, Setter setter, double endValue);
    Tween& moveTo(double x, double y);
    Tween& scaleTo(double scale);
    Tween& fadeTo(double alpha);
    Tween& rotateTo(double radians);

    Tween& setTransition(const std::string& name);
    Tween& setDelay(double seconds);
    // Cycles in all; 0 repeats until removed.
    Tween& setRepeatCount(int count);
    Tween& setRepeatDelay(double seconds);
    // With repeats, every second cycle runs backwards.
    Tween& setReverse(bool reverse);
    Tween& setOnStart(Callback callback);
    Tween& setOnUpdate(Callback callback);
    Tween& setOnComplete(Callback callback);

    const std::string& transition() const { return transitionName_; }
    double totalTime() const { return totalTime_; }
    // Negative while the delay runs.
    double currentTime() const { return currentTime_; }
    double delay() const { return delay_; }
    int repeatCount() const { return repeatCount_; }
    bool reverse() const { return reverse_; }
    // The eased ratio of the current cycle.
    double progress() const;
    // Ran to its end (a tween whose target went away finishes without completing).
    bool completed() const { return complete_; }

    std::shared_ptr<void> target() const { return target_.lock(); }
    // Whether this tween animates that object (compared by ownership, so any base or
    // derived handle of the same object matches).
    bool targets(const std::shared_ptr<const void>& object) const;

    void advanceTime(double seconds) override;

    struct Access {
        double (*get)(void*) = nullptr;
        void (*set)(void*, double) = nullptr;
    };
    using AccessTable = std::array<Access, 6>;
    struct Key {};
    Tween(Key, std::shared_ptr<void> target, const AccessTable* access, double time,
          const std::string& transition);

private:
    // Named properties sit in place, as many as there are names; more of them, and those
    // given by getter and setter, which no frame of the game makes, go to the heap.
    struct Named {
        Access access;
        double start = 0.0;
        double end = 0.0;
    };
    struct Custom {
        Getter getter;
        Setter setter;
        double start = 0.0;
        double end = 0.0;
    };

    template <class T>
    static const AccessTable* accessTable()
    {
        static const AccessTable table = makeAccessTable<T>();
        return &table;
    }

    template <class T>
    static AccessTable makeAccessTable()
    {
        AccessTable t{};
        if constexpr (requires(T& o) { double(o.x()); o.setX(0.0); })
            t[0] = {[](void* p) { return double(static_cast<T*>(p)->x()); },
                    [](void* p, double v) { static_cast<T*>(p)->setX(v); }};
        if constexpr (requires(T& o) { double(o.y()); o.setY(0.0); })
            t[1] = {[](void* p) { return double(static_cast<T*>(p)->y()); },
                    [](void* p, double v) { static_cast<T*>(p)->setY(v); }};
        if constexpr (requires(T& o) { double(o.scaleX()); o.setScaleX(0.0); })
            t[2] = {[](void* p) { return double(static_cast<T*>(p)->scaleX()); },
                    [](void* p, double v) { static_cast<T*>(p)->setScaleX(v); }};
        if constexpr (requires(T& o) { double(o.scaleY()); o.setScaleY(0.0); })
            t[3] = {[](void* p) { return double(static_cast<T*>(p)->scaleY()); },
                    [](void* p, double v) { static_cast<T*>(p)->setScaleY(v); }};
        if constexpr (requires(T& o) { double(o.rotation()); o.setRotation(0.0); })
            t[4] = {[](void* p) { return double(static_cast<T*>(p)->rotation()); },
                    [](void* p, double v) { static_cast<T*>(p)->setRotation(v); }};
        if constexpr (requires(T& o) { double(o.alpha()); o.setAlpha(0.0); })
            t[5] = {[](void* p) { return double(static_cast<T*>(p)->alpha()); },
                    [](void* p, double v) { static_cast<T*>(p)->setAlpha(v); }};
        return t;
    }

    void update(void* target);
    static void call(Callback& callback);

    std::weak_ptr<void> target_;
    bool hasTarget_;
    const AccessTable* access_;
    std::array<Named, 6> named_{};
    size_t namedCount_ = 0;
    std::vector<Named> moreNamed_;
    std::vector<Custom> custom_;
    std::string transitionName_;
    Transitions::Curve curve_;
    Callback onStart_;
    Callback onUpdate_;
    Callback onComplete_;
    double totalTime_;
    double currentTime_ = 0.0;
    double delay_ = 0.0;
    double repeatDelay_ = 0.0;
    int repeatCount_ = 1;
    int currentCycle_ = -1;
    bool reverse_ = false;
    bool started_ = false;
    bool complete_ = false;
};

} // namespace engine
