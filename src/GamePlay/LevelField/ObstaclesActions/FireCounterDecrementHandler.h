#pragma once

#include <functional>

#include "Common/Interfaces/IDeleteable.h"
#include "TouchableRequests.h"

// The counting part of the fire step: one pulse on every full fire of the board.
class FireCounterDecrementHandler : public IDeleteable {
public:
    FireCounterDecrementHandler();
    // True when a full fire counts; the callback then comes once, after the last pulse.
    bool StartDecrementing(std::function<void()> onComplete);
    bool IsActive() const { return mIsActive; }
    void Delete() override;

private:
    void OnDecrementCounterComplete();

    int mFiresToComplete = 0;
    bool mIsActive = false;
    std::function<void()> mOnComplete;
    std::function<void()> mOnePulseDone;
    TouchableRequests::RequesterId mRequester;
};
