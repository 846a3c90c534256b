#pragma once

#include "Common/Interfaces/IDeleteable.h"

// The bookkeeping of moves and score of one level; the one way in which play adds score.
class CoreGamePlayActions : public IDeleteable {
public:
    bool UserCanMakeSwapNow() const;
    void OnUserStartSwap();
    // Spends the move and resets what lives for one move, then redraws the HUD.
    void OnUserSwapComplete();
    void AddScore(int points, bool refresh = true);
    void Delete() override {}
};
