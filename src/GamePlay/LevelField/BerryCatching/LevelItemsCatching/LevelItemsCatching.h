#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPlacementUpdater.h"
#include "Common/Interfaces/LayerSpriteChild.h"

#include <functional>
#include <memory>
#include <vector>

class BerryItem;
class BonusResources;
class FrameStep;
namespace engine {
class Texture;
}
namespace ItemsCatching {
class FlyingItem;
}

// Throws the board's plain berries, column after column, for the mixer to catch.
class LevelItemsCatching : public LayerSpriteChild, public IPlacementUpdater, public IDeleteable {
public:
    LevelItemsCatching();

    // Makes a thrown berry for every cell of the board and readies the layer they fall
    // into, so that the throws make nothing.
    void FillPool(const std::shared_ptr<const BonusResources>& textures,
                  const std::shared_ptr<engine::DisplayObjectContainer>& itemsLayer);

    void Start(const std::shared_ptr<engine::DisplayObjectContainer>& itemsLayer, std::function<void()> onNeedToShowMixer,
               std::function<void()> onComplete);
    void advanceTime(double seconds);
    bool IsActive() const { return mIsActive; }
    // The berries of the current or last throw.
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
    std::shared_ptr<engine::Texture> ScorePicture(const BerryItem& berry) const;

    std::shared_ptr<engine::DisplayObjectContainer> mLayer;
    std::vector<std::shared_ptr<ItemsCatching::FlyingItem>> mItemsVector;
    std::vector<std::shared_ptr<ItemsCatching::FlyingItem>> mPool;
    std::shared_ptr<const BonusResources> mTextures;
    std::shared_ptr<FrameStep> mStep;
    int mMixedItems = 0;
    int mInFlyingItems = 0;
    bool mIsActive = false;
    std::function<void()> mOnNeedToShowMixer;
    std::function<void()> mOnComplete;
};
