#pragma once

#include <functional>
#include <vector>

#include "Common/Interfaces/IDeleteable.h"

// A gate that runs callbacks in descending slot order whatever order they arrive in:
// slot k runs only after every slot above it has run, each slot exactly once.
class CallbacksOrdering : public IDeleteable {
public:
    explicit CallbacksOrdering(int slots);

    // The arguments travel inside the function. A slot that still waits is overwritten;
    // delivering to a slot that has run is fatal.
    void CallbackArrived(std::function<void()> callbackFunc, int index);

    void Delete() override;

private:
    struct Slot {
        std::function<void()> callbackFunc;
        bool wasCalled = false;
    };

    void RunPass();

    std::vector<Slot> mSlots;
};
