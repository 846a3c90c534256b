#pragma once

#include <functional>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPlacementUpdater.h"

// The moments of play a lesson listens to. Only the bonus mode passes a completion; the
// other moments come without one and lessons ignore theirs.
class ITutorial : public IDeleteable, public IPlacementUpdater {
public:
    using Callback = std::function<void()>;

    virtual void OnLevelStart(Callback onComplete = nullptr) = 0;
    virtual void OnBerryCatchingModeEnter(Callback onComplete = nullptr) = 0;
    virtual void OnSwapDone(Callback onComplete = nullptr) = 0;
    virtual void OnStartSwap(Callback onComplete = nullptr) = 0;
    virtual void OnLevelArrangeDone(Callback onComplete = nullptr) = 0;
    // The moves ran out: a lesson still waiting for a swap can no longer get one, so it
    // closes; onEnded runs once it is gone (at once when none is running).
    virtual void OnMovesRunOut(Callback onEnded)
    {
        if (onEnded)
            onEnded();
    }
};
