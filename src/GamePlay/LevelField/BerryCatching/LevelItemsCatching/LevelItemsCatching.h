#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPlacementUpdater.h"
#include "Common/Interfaces/LayerSpriteChild.h"

#include <functional>
#include <memory>
#include <vector>

class FrameStep;
namespace ItemsCatching {
class FlyingItem;
}

// Throws the board's plain berries, column after column, for the mixer to catch.
class LevelItemsCatching : public LayerSpriteChild, public IPlacementUpdater, public IDeleteable {
public:
    LevelItemsCatching();

    void Start(const std::shared_ptr<engine::DisplayObjectContainer>& itemsLayer, std::function<void()> onNeedToShowMixer,
               std::function<void()> onComplete);
    void advanceTime(double seconds);
    bool IsActive() const { return mIsActive; }
    const std::vector<std::shared_ptr<ItemsCatching::FlyingItem>>& Items() const { return mItemsVector; }

    void OnResize() override {}
    void OnNormalizeCoords() override;
    void Delete() override;

protected:
    std::shared_ptr<engine::DisplayObject> SpriteChildObject() const override { return mLayer; }

private:
    void OnNeedToStartMovesLeftBonusItems();
    void OnFlyingItemAllComplete();
    void Complete();

    std::shared_ptr<engine::DisplayObjectContainer> mLayer;
    std::vector<std::shared_ptr<ItemsCatching::FlyingItem>> mItemsVector;
    std::shared_ptr<FrameStep> mStep;
    int mMixedItems = 0;
    int mInFlyingItems = 0;
    bool mIsActive = false;
    std::function<void()> mOnNeedToShowMixer;
    std::function<void()> mOnComplete;
};
