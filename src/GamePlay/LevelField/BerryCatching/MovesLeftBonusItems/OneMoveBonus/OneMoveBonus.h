/*
 * Declares the owner of a sparkle and a big berry that are built once and used again for move
 * after move. A run lasts from Start until both parts have reported, and IsActive stays true for
 * that time.
 */
#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "TouchableRequests.h"

#include <functional>
#include <memory>

namespace engine {
class DisplayObjectContainer;
}
class BonusResources;
class ItemLarvaSparkle;
namespace MoveBonus {
class FlyingItem;
}

// One move left turned into a sparkle and a falling big berry.
class OneMoveBonus : public IDeleteable {
public:
    explicit OneMoveBonus(const std::shared_ptr<const BonusResources>& resources);

    // Readies it for another move, with its berry's colour (a berry code).
    void Prepare(int colour);

    // Allowed only while idle. onComplete is called once, after the slower of the two parts.
    void Start(const std::shared_ptr<engine::DisplayObjectContainer>& itemsLayer,
               const std::shared_ptr<engine::DisplayObjectContainer>& sparkleLayer, std::function<void()> onComplete);
    bool IsActive() const { return mIsActive; }
    const std::shared_ptr<ItemLarvaSparkle>& Sparkle() const { return mSparkle; }
    const std::shared_ptr<MoveBonus::FlyingItem>& BigBerry() const { return mFlyingItem; }
    void Delete() override;

private:
    void TestComplete();

    std::shared_ptr<ItemLarvaSparkle> mSparkle;
    std::shared_ptr<MoveBonus::FlyingItem> mFlyingItem;
    // Kept from Start because the berry joins this layer only when the sparkle gives its position.
    std::shared_ptr<engine::DisplayObjectContainer> mItemsLayer;
    bool mSparkleComplete = false, mItemComplete = false, mIsActive = false;
    std::function<void()> mOnComplete;
    TouchableRequests::RequesterId mRequesterId = TouchableRequests::NewRequesterId();
};
