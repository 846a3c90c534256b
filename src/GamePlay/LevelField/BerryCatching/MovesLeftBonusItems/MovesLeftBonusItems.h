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
    // Bonuses made before the mode plays, and the room their layers get: about as many as
    // are in flight at once (one starts every 0.2 s). A run with more moves left makes the
    // rest as it spends them, so the level's move count never sizes what is made up front.
    static constexpr int READY_BONUSES = 16;

    // Makes the first bonuses the level's moves need and readies the layers they use.
    void FillPool(const std::shared_ptr<const BonusResources>& resources,
                  const std::shared_ptr<engine::DisplayObjectContainer>& itemsLayer);
    void Start(const std::shared_ptr<engine::DisplayObjectContainer>& itemsLayer, std::function<void()> onComplete);
    bool IsActive() const { return mIsActive; }
    // The bonuses of the current or last run, so far: one per move spent.
    const std::vector<std::shared_ptr<OneMoveBonus>>& Bonuses() const { return mAllMoveBonuses; }
    void Delete() override;

private:
    void StartNextBonus();
    void OnOneMoveBonusComplete();
    void Complete();

    std::vector<std::shared_ptr<OneMoveBonus>> mAllMoveBonuses;
    std::vector<std::shared_ptr<OneMoveBonus>> mPool;
    // The berry colour of each move of the run, drawn when it starts, as the bonuses' own
    // draws always were.
    std::vector<int> mColours;
    std::shared_ptr<const BonusResources> mResources;
    int mNextBonusIdx = 0;
    int mBonusesToComplete = 0;
    std::shared_ptr<engine::DelayedCall> mRepeat;
    std::shared_ptr<engine::DisplayObjectContainer> mItemsLayer;
    std::function<void()> mOnComplete;
    bool mIsActive = false;
    TouchableRequests::RequesterId mRequesterId = TouchableRequests::NewRequesterId();
};
