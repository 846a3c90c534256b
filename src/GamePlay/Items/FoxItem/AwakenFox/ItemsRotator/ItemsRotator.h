#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/LayerSpriteChild.h"
#include "GamePlay/Items/FoxItem/AwakenFox/ItemsRotator/RotatedItem.h"
#include "engine/anim/Animatable.h"

// Moves every rotatable piece around a fox one step along its ring of eight cells, then
// seats them all at once in the field and the board.
class ItemsRotator : public IDeleteable, public LayerSpriteChild, public engine::Animatable {
public:
    ItemsRotator();

    bool CanRotateSomething(int column, int row) const;
    void Start(int column, int row, int direction, std::function<void()> onComplete);
    bool IsActive() const { return mIsActive; }
    const std::vector<std::shared_ptr<RotatedItem>>& Records() const { return mItemsToRotateVector; }
    void advanceTime(double seconds) override;
    void Delete() override;

protected:
    std::shared_ptr<engine::DisplayObject> SpriteChildObject() const override;

private:
    void OnItemRotationComplete();

    std::shared_ptr<engine::DisplayObjectContainer> mSprite;
    std::shared_ptr<engine::DisplayObjectContainer> mLastItemsParentSprite;
    int mItemsToComplete = 0;
    bool mIsActive = false;
    std::function<void()> mOnComplete;
    engine::Point mHelperPoint;
    RotatedItem::RingOffsets mFoxAroundCellsOffests;
    std::vector<std::shared_ptr<RotatedItem>> mItemsToRotateVector;
};
