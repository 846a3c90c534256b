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
class BonusResources;
class OneMoveBonus;

// Every move left becomes one bonus, one every 0.2 s, counted down on the moves counter.
class MovesLeftBonusItems : public IDeleteable {
public:
    // Makes a bonus for every move the level starts with and readies the layers they use,
    // so that the bonuses make nothing while they play; further moves get theirs then.
    void FillPool(const std::shared_ptr<const BonusResources>& resources,
                  const std::shared_ptr<engine::DisplayObjectContainer>& itemsLayer);
    void Start(const std::shared_ptr<engine::DisplayObjectContainer>& itemsLayer, std::function<void()> onComplete);
    bool IsActive() const { return mIsActive; }
    // The bonuses of the current or last run.
    const std::vector<std::shared_ptr<OneMoveBonus>>& Bonuses() const { return mAllMoveBonuses; }
    void Delete() override;

private:
    void StartNextBonus();
    void OnOneMoveBonusComplete();
    void Complete();

    std::vector<std::shared_ptr<OneMoveBonus>> mAllMoveBonuses;
    std::vector<std::shared_ptr<OneMoveBonus>> mPool;
    std::shared_ptr<const BonusResources> mResources;
    int mNextBonusIdx = 0;
    int mBonusesToComplete = 0;
    std::shared_ptr<engine::DelayedCall> mRepeat;
    std::shared_ptr<engine::DisplayObjectContainer> mItemsLayer;
    std::function<void()> mOnComplete;
    bool mIsActive = false;
    TouchableRequests::RequesterId mRequesterId = TouchableRequests::NewRequesterId();
};
