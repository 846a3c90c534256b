#pragma once

#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "TouchableRequests.h"
#include "engine/core/CallbackSlot.h"

class FireCounterDecrementHandler;
class FireItem;

// The fire step at every rest of the turn flow: full fires count down, and each one at
// zero re-ignites its weaker fire neighbours.
class FireInfectingHandler : public IDeleteable, public std::enable_shared_from_this<FireInfectingHandler> {
public:
    FireInfectingHandler();
    // True when a full fire counted; the callback then comes exactly once.
    bool StartInfecting(std::function<void()> onComplete);
    bool IsActive() const { return mIsActive; }
    void Delete() override;

private:
    template <class Action>
    static void ForEachSpreadingNeighbour(Action&& action);
    void OnDecrementingComplete();
    void OnFireInfectingComplete();
    void Finish();

    std::shared_ptr<FireCounterDecrementHandler> mFireCounterDecrementHandler;
    int mFiresToInfect = 0;
    bool mIsActive = false;
    std::function<void()> mOnComplete;
    TouchableRequests::RequesterId mRequester;
    engine::CallbackGuard<FireInfectingHandler> mCallbacks;
};
