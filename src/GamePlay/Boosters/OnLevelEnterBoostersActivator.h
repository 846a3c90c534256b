#pragma once

#include <functional>

#include "Common/Interfaces/IDeleteable.h"
#include "TouchableRequests.h"

// Spends the extra-moves boosters bought before the level, once, when the level starts.
class OnLevelEnterBoostersActivator : public IDeleteable {
public:
    static constexpr int MOVES_PER_UNIT = 5;

    void AutoActivateBoosters(std::function<void()> onComplete);
    void Delete() override { mOnComplete = nullptr; }

private:
    void ActivateAdditionalFiveMoveBooster(int quantity);
    void OnBoosterAutoActivationComplete();

    std::function<void()> mOnComplete;
    int mAnimationsToComplete = 0;
    bool mCalled = false;
    TouchableRequests::RequesterId mRequesterId = TouchableRequests::NewRequesterId();
};
