/*
 * Stores each arriving callback in its slot, then runs whatever is ready from the top slot down.
 * With three slots and arrivals 0, 2, 1, the second arrival runs slot 2 and the third runs 1 and
 * then 0.
 */
#include "Common/Utils/CallbacksOrdering.h"

#include <utility>

#include "Common/Utils/UtilFunctions.h"

CallbacksOrdering::CallbacksOrdering(int slots) : mSlots(static_cast<size_t>(slots)) {}

void CallbacksOrdering::CallbackArrived(std::function<void()> callbackFunc, int index)
{
    Slot& slot = mSlots.at(static_cast<size_t>(index));
    if (slot.wasCalled) {
        UtilFunctions::FatalError("CallbacksOrdering::CallbackArrived - callback two times: " + std::to_string(index));
    }
    slot.callbackFunc = std::move(callbackFunc);
    RunPass();
}

void CallbacksOrdering::RunPass()
{
    for (int k = static_cast<int>(mSlots.size()) - 1; k >= 0; --k) {
        // A callback may have deleted the gate.
        if (k >= static_cast<int>(mSlots.size())) {
            return;
        }
        Slot& slot = mSlots[static_cast<size_t>(k)];
        if (slot.wasCalled) {
            continue;
        }
        // A gap holds back all lower slots until its callback arrives.
        if (!slot.callbackFunc) {
            return;
        }
        // Marked and moved out before the call, because the callback may re-enter the gate or
        // clear the slots.
        slot.wasCalled = true;
        auto callback = std::move(slot.callbackFunc);
        slot.callbackFunc = nullptr;
        callback();
    }
}

void CallbacksOrdering::Delete()
{
    mSlots.clear();
    mSlots.shrink_to_fit();
}
