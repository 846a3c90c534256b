#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

// A callback that must go quiet once its owner dies or starts a new round would capture a
// weak handle and a generation, which std::function keeps on the heap. A slot is a record that
// outlives every callback made from it (slots are recycled, never freed), so such a callback
// holds only a pointer to its slot and a generation: trivially copyable and small enough for
// std::function's own buffer.
struct CallbackSlot {
    std::weak_ptr<void> owner;
    // Never reset, not even when the slot passes to a new owner: a callback of the old owner
    // then fails the generation test.
    std::uint32_t generation = 0;
    // The generation the current owner took the slot at: older callbacks are another owner's.
    std::uint32_t ownerSince = 0;
    CallbackSlot* nextFree = nullptr;

    // Slots are made in chunks when none is free; later owners reuse released ones.
    static CallbackSlot* Acquire();
    static void Release(CallbackSlot* slot);
};

// What every standard library we build with keeps inside std::function itself: 16 bytes on
// 64-bit targets; 32-bit targets (the browser build) have as much room for smaller pointers.
inline constexpr std::size_t SMALL_CALLBACK_BYTES = 16;

// One per owner object, as a member: the owner's generation lives in the slot.
template <class T>
class CallbackGuard {
public:
    CallbackGuard() : mSlot(CallbackSlot::Acquire()) {}
    ~CallbackGuard() { CallbackSlot::Release(mSlot); }
    CallbackGuard(const CallbackGuard&) = delete;
    CallbackGuard& operator=(const CallbackGuard&) = delete;

    std::uint32_t Generation() const { return mSlot->generation; }
    // Starts a new round: the callbacks made before do nothing when they run.
    std::uint32_t Advance() { return ++mSlot->generation; }

    // A callable that runs f(owner, args...) if the owner still lives and no new round has
    // started since. f may capture a few bytes at most.
    template <class F>
    auto Make(const std::weak_ptr<T>& owner, F f)
    {
        if (mSlot->owner.expired()) mSlot->owner = owner;
        auto call = [slot = mSlot, generation = mSlot->generation, f](auto&&... args) {
            if (slot->generation != generation) return;
            if (auto locked = std::static_pointer_cast<T>(slot->owner.lock())) f(*locked, std::forward<decltype(args)>(args)...);
        };
        static_assert(sizeof(call) <= SMALL_CALLBACK_BYTES && std::is_trivially_copyable_v<decltype(call)>,
                      "the callback would not fit std::function's small buffer");
        return call;
    }

    // Like Make, but runs in any round while the owner lives: f(owner, round made in, args...).
    template <class F>
    auto MakeForAnyRound(const std::weak_ptr<T>& owner, F f)
    {
        if (mSlot->owner.expired()) mSlot->owner = owner;
        auto call = [slot = mSlot, generation = mSlot->generation, f](auto&&... args) {
            if (generation < slot->ownerSince) return;
            if (auto locked = std::static_pointer_cast<T>(slot->owner.lock())) f(*locked, generation, std::forward<decltype(args)>(args)...);
        };
        static_assert(sizeof(call) <= SMALL_CALLBACK_BYTES && std::is_trivially_copyable_v<decltype(call)>,
                      "the callback would not fit std::function's small buffer");
        return call;
    }

private:
    CallbackSlot* mSlot;
};

} // namespace engine
