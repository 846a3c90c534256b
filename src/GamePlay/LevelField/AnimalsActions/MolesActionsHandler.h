#pragma once

#include <functional>

#include "Common/Interfaces/IDeleteable.h"

// Drives every mole of the board at once: stun ends, move counting and steals.
class MolesActionsHandler : public IDeleteable {
public:
    void StopStun() {}
    bool DecrementCounters(std::function<void()> onComplete);
    bool WakeUp(std::function<void()> onComplete);
    void Delete() override {}
};
