/*
 * Declares a one-spark animation with two outputs: one callback passes a stage position, the other
 * takes nothing and marks completion. OneMoveBonus uses the position to start its falling berry,
 * and waits for the completion separately.
 */
#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Utils/Bezier2D.h"
#include "TouchableRequests.h"

#include <functional>
#include <memory>

namespace engine {
// Forward declarations are enough for types held through shared_ptr; Bezier2D is a member by value
// and needs its full header.
class DisplayObjectContainer;
class Image;
}
class BonusResources;
class FrameStep;

// The spark that flies from the moves counter to where a bonus berry appears.
class ItemLarvaSparkle : public IDeleteable {
public:
    using ShowItem = std::function<void(double stageX, double stageY)>;

    explicit ItemLarvaSparkle(std::shared_ptr<const BonusResources> resources);

    void Start(const std::shared_ptr<engine::DisplayObjectContainer>& sparkleLayer,
               const std::shared_ptr<engine::DisplayObjectContainer>& itemsLayer, ShowItem onNeedToShowItem,
               std::function<void()> onComplete);
    void advanceTime(double seconds);
    bool IsActive() const { return mIsActive; }
    const Bezier2D& Curve() const { return mCurve; }
    void Delete() override;

private:
    void Finish();

    std::shared_ptr<const BonusResources> mResources;
    std::shared_ptr<engine::Image> mImage;
    std::shared_ptr<FrameStep> mStep;
    Bezier2D mCurve;
    double mTime = 0;
    int mStartSlot = -1, mFinishSlot = -1;
    ShowItem mOnNeedToShowItem;
    std::function<void()> mOnComplete;
    bool mIsActive = false;
    // The initialiser runs for each object built, which gives every sparkle an id of its own.
    TouchableRequests::RequesterId mRequesterId = TouchableRequests::NewRequesterId();
};
