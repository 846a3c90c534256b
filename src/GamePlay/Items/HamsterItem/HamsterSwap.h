#pragma once

#include <functional>
#include <memory>

#include "Common/AnimationUtils/SingleAnimation.h"
#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPlacementUpdater.h"
#include "Common/Interfaces/ISpriteChild.h"
#include "GamePlay/HUD/HUDSpriteChild.h"
#include "Common/AnimationUtils/PartFigure.h"

class VisibleItem;

// The hamster's climb: it jumps up while the piece above slides down into its cell.
class HamsterSwap : public HUDSpriteChild<IDeleteable, IPlacementUpdater, ISpriteChild> {
public:
    explicit HamsterSwap(int type);
    void Swap(const std::shared_ptr<VisibleItem>& piece, std::function<void()> onComplete);
    void advanceTime(double seconds);
    bool IsActive() const { return mIsActive; }
    void OnResize() override {}
    void OnNormalizeCoords() override {}
    void Delete() override;

private:
    void OnSlideFrame(const AnimationFrameData* frame);
    void TestComplete();

    std::unique_ptr<PartFigure> mJumpAnimation;
    SingleAnimation mItemSwapAnimation;
    bool mIsInItemSwapAnimation = false;
    std::shared_ptr<VisibleItem> mInSwapItemRef;
    bool mIsActive = false;
    std::function<void()> mOnComplete;
};
