#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Common/AnimationUtils/SingleAnimation.h"
#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ShapeEffects/ShapeEffectsStage.h"

class ShapeData;
class VisibleItem;

namespace AngularShapeFX {

// The pieces of the arms squash and stretch along their arm, one cell after the other.
class InShapeItemsAnimation : public IDeleteable {
public:
    static constexpr int MAX_ANIMATED_ITEMS_IN_SHAPE = 14;

    explicit InShapeItemsAnimation(ShapeEffectsStage stage);

    void Start(ShapeData& shape, std::function<void()> onComplete);
    void advanceTime(double seconds);
    bool IsActive() const { return mIsActive; }
    void Delete() override;

private:
    void OnFrame(SingleAnimation& track, const AnimationFrameData* frame);

    ShapeEffectsStage mStage;
    bool mIsActive = false;
    std::function<void()> mOnComplete;
    std::vector<std::shared_ptr<VisibleItem>> mItems;
    // Whether a slot's arm runs vertically: its key frame's scales are exchanged.
    std::vector<bool> mVertical;
    std::vector<std::unique_ptr<SingleAnimation>> mTracks;
};

}  // namespace AngularShapeFX
