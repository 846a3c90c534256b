#pragma once

#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPlacementUpdater.h"
#include "Common/Interfaces/ISpriteChild.h"
#include "GamePlay/HUD/HUDSpriteChild.h"
#include "Common/AnimationUtils/PartFigure.h"

class VisibleItem;

// A hamster climbing off the top of the board; partway through it drops behind the board.
class HamsterGoodBye : public HUDSpriteChild<IDeleteable, IPlacementUpdater, ISpriteChild> {
public:
    // The owner holds this part, so the back reference never outlives it.
    HamsterGoodBye(int type, VisibleItem& owner);
    void StartAnimation(std::function<void()> onComplete);
    void StopAnimation();
    void advanceTime(double seconds);
    bool IsActive() const { return mIsActive; }
    bool SwitchedToBottom() const { return mSwitchedToBottom; }
    void OnResize() override {}
    void OnNormalizeCoords() override {}
    void Delete() override;

private:
    void OnTrack(SingleAnimation& track);

    std::unique_ptr<PartFigure> mHamsterGoodByeAnimation;
    bool mSwitchedToBottom = false;
    VisibleItem& mVisibleItemRef;
    bool mIsActive = false;
    std::function<void()> mOnComplete;
};
