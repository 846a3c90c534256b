#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "TouchableRequests.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class DelayedCall;
class DisplayObjectContainer;
}
class OneMoveBonus;

// Every move left becomes one bonus, one every 0.2 s, counted down on the moves counter.
class MovesLeftBonusItems : public IDeleteable {
public:
    void Start(const std::shared_ptr<engine::DisplayObjectContainer>& itemsLayer, std::function<void()> onComplete);
    bool IsActive() const { return mIsActive; }
    const std::vector<std::shared_ptr<OneMoveBonus>>& Bonuses() const { return mAllMoveBonuses; }
    void Delete() override;

private:
    void StartNextBonus();
    void OnOneMoveBonusComplete();
    void Complete();

    std::vector<std::shared_ptr<OneMoveBonus>> mAllMoveBonuses;
    int mNextBonusIdx = 0;
    int mBonusesToComplete = 0;
    std::shared_ptr<engine::DelayedCall> mRepeat;
    std::shared_ptr<engine::DisplayObjectContainer> mItemsLayer;
    std::function<void()> mOnComplete;
    bool mIsActive = false;
    TouchableRequests::RequesterId mRequesterId = TouchableRequests::NewRequesterId();
};
