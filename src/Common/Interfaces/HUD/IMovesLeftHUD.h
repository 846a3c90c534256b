#pragma once

#include <functional>

#include "Common/Interfaces/HUD/IHUD.h"

namespace engine {
struct Point;
}

class IMovesLeftHUD : public IHUD {
public:
    // From now on the counter shows the moves left minus the bonus moves started.
    virtual void IncBonusMovesStarted() = 0;
    // Floats "+" and the count at the counter and pulses it, then calls back; the caller
    // has already added the moves.
    virtual void VisuallyAddMoves(int count, std::function<void()> onComplete) = 0;
    // The stage position of the counter's digits.
    virtual void GetGlobalPosition(engine::Point& out) = 0;
    // Switches the low-moves warning off.
    virtual void OnGameEnded() = 0;
};
