#pragma once

#include <functional>
#include <memory>

#include "Common/AnimationUtils/SingleAnimation.h"
#include "Common/Interfaces/IDeleteable.h"
#include "Common/Structs/FromToFloatCoords.h"
#include "TouchableRequests.h"
#include "engine/anim/Animatable.h"

class VisibleItem;

// The accepted swap: both pieces trade places along the two swap tracks. It moves pieces
// only; the swap rules update the grids afterwards.
class SwapMover : public engine::Animatable, public IDeleteable {
public:
    SwapMover();
    void Do(int x1, int y1, int x2, int y2, std::function<void()> onComplete);
    bool IsActive() const { return mIsActive; }
    void advanceTime(double seconds) override;
    void Delete() override;
    // Both pieces are raised in the first piece's layer, the first on top.
    static void RaiseForSwap(VisibleItem& first, VisibleItem& second);

private:
    void Apply(const AnimationFrameData* frame, VisibleItem& item, const FromToFloatCoords& path, bool first,
               const SingleAnimation& animation);

    std::shared_ptr<VisibleItem> mFirstItem;
    std::shared_ptr<VisibleItem> mSecondItem;
    std::shared_ptr<SingleAnimation> mFirstItemSwapAnimation;
    std::shared_ptr<SingleAnimation> mSecondItemSwapAnimation;
    FromToFloatCoords mFirstItemTrajectory;
    FromToFloatCoords mSecondItemTrajectory;
    bool mIsActive = false;
    std::function<void()> mOnComplete;
    TouchableRequests::RequesterId mRequesterId = TouchableRequests::NewRequesterId();
};
