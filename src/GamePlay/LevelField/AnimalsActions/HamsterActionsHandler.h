#pragma once

#include <functional>

#include "Common/Interfaces/IDeleteable.h"

// Drives every hamster of the board: the climb after each move and the respawn in a cave.
class HamsterActionsHandler : public IDeleteable {
public:
    bool WakeUp(std::function<void()> onComplete);
    bool ReSpawn(std::function<void()> onComplete);
    void Delete() override {}
};
