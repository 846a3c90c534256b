/*
 * Hands out callback slots from one mutex-guarded free list, which grows by 64 when empty and
 * takes released slots back at its head.
 */
#include "engine/core/CallbackSlot.h"

#include <array>
#include <mutex>
#include <vector>

namespace engine {
namespace {
struct SlotPool {
    std::mutex mutex;
    // Each chunk has its own allocation, so growing the vector never moves a slot that callbacks
    // point to.
    std::vector<std::unique_ptr<std::array<CallbackSlot, 64>>> chunks;
    CallbackSlot* free = nullptr;
};

// Never destroyed: a callback may still run while other statics go away at exit.
SlotPool& Pool()
{
    static SlotPool* pool = new SlotPool;
    return *pool;
}
} // namespace

CallbackSlot* CallbackSlot::Acquire()
{
    SlotPool& pool = Pool();
    std::lock_guard lock(pool.mutex);
    if (!pool.free) {
        auto& chunk = *pool.chunks.emplace_back(std::make_unique<std::array<CallbackSlot, 64>>());
        for (auto& slot : chunk) {
            slot.nextFree = pool.free;
            pool.free = &slot;
        }
    }
    CallbackSlot* slot = pool.free;
    pool.free = slot->nextFree;
    slot->nextFree = nullptr;
    slot->ownerSince = slot->generation;
    return slot;
}

void CallbackSlot::Release(CallbackSlot* slot)
{
    slot->owner.reset();
    // Outdates the old owner's callbacks before the slot can be reused: one made at generation 4
    // meets 5, which Acquire also copies into ownerSince.
    ++slot->generation;
    SlotPool& pool = Pool();
    std::lock_guard lock(pool.mutex);
    slot->nextFree = pool.free;
    pool.free = slot;
}
} // namespace engine
