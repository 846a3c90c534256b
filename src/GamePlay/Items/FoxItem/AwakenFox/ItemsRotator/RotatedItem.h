#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "Common/AnimationUtils/AnimatedMoveParameters.h"
#include "Common/Interfaces/IDeleteable.h"
#include "Common/Structs/IntPoint.h"
#include "engine/anim/Animatable.h"
#include "engine/geom/Point.h"

namespace engine {
class DisplayObjectContainer;
}
class VisibleItem;

// One piece walking the fox's ring to its new cell.
class RotatedItem : public IDeleteable, public engine::Animatable, public std::enable_shared_from_this<RotatedItem> {
public:
    static constexpr int RING_SIZE = 8;
    // Every walk lasts this long, whatever its number of hops.
    static constexpr double WALK_TIME = 1.5 * 0.3;
    using RingOffsets = std::array<IntPoint, RING_SIZE>;

    const std::shared_ptr<VisibleItem>& VisibleItemRef() const { return mVisibleItemRef; }
    void VisibleItemRef(std::shared_ptr<VisibleItem> item) { mVisibleItemRef = std::move(item); }
    void SpriteRef(std::shared_ptr<engine::DisplayObjectContainer> sprite) { mSpriteRef = std::move(sprite); }

    // Chooses the first cell after the piece's own, in the fox's direction, that holds a
    // rotatable piece or is empty and is not taken yet, and marks it taken.
    void CalcTrajectory(int foxColumn, int foxRow, const RingOffsets& offsets, int direction);
    void Start(std::function<void()> onComplete);
    void SetItemToNewPos();
    bool IsActive() const { return mIsActive; }
    int DestLevelX() const { return mDestLevelX; }
    int DestLevelY() const { return mDestLevelY; }
    int HopsCount() const { return static_cast<int>(mTrajectory.size()); }
    double HopTime() const { return WALK_TIME / static_cast<double>(mTrajectory.size()); }
    void advanceTime(double) override {}
    void Delete() override;

private:
    void Hop(size_t index);
    void Vacate();

    std::shared_ptr<VisibleItem> mVisibleItemRef;
    std::shared_ptr<engine::DisplayObjectContainer> mSpriteRef;
    int mLastLevelX = 0;
    int mLastLevelY = 0;
    int mDestLevelX = 0;
    int mDestLevelY = 0;
    bool mIsActive = false;
    std::function<void()> mOnComplete;
    engine::Point mHelperPoint;
    AnimatedMoveParameters mAnimatedMoveParameters;
    std::vector<engine::Point> mTrajectory;
};
