#pragma once

#include <functional>

#include "Common/Interfaces/IDeleteable.h"

// Thorn growth after a move. The board holds no thorn pieces yet, so it never has work.
class ThornsInfectingHandler : public IDeleteable {
public:
    bool Infect(std::function<void()> onComplete);
    void IncDestroyedThornsFromLastMatch() { ++mDestroyedThorns; }
    void ResetDestroyedThorns()
    {
        mDestroyedThorns = 0;
        mThornGrew = false;
    }
    int DestroyedThorns() const { return mDestroyedThorns; }
    void Delete() override {}

private:
    int mDestroyedThorns = 0;
    bool mThornGrew = false;
};
