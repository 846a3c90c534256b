/*
 * Holds the state of a matched hamster's way to the goal: a part-figure cheer, a flying item and a
 * completion flag for each of the two. GoToGoal receives the hamster, the goal display and the
 * completion callback, and advanceTime brings in the elapsed seconds. IsActive and IsInFlyToGoal
 * report plain flags that can be polled at any time.
 */
#pragma once

#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPlacementUpdater.h"
#include "Common/Interfaces/ISpriteChild.h"
#include "GamePlay/HUD/HUDSpriteChild.h"
#include "Common/AnimationUtils/PartFigure.h"
#include "engine/geom/Point.h"

class IResourceGoalHUD;
class InFlyToGoalItem;
class VisibleItem;

// A matched hamster's cheer where it stands, then its flight into the goal display.
class HamsterToGoal : public HUDSpriteChild<IDeleteable, IPlacementUpdater, ISpriteChild> {
public:
    static constexpr double FLY_TIME = 0.45;

    explicit HamsterToGoal(int type);
    ~HamsterToGoal() override;
    void GoToGoal(const std::shared_ptr<VisibleItem>& hamster, const std::shared_ptr<IResourceGoalHUD>& goal,
                  std::function<void()> onComplete);
    void advanceTime(double seconds);
    bool IsActive() const { return mIsActive; }
    bool IsInFlyToGoal() const { return mIsInFlyToGoal; }
    void OnResize() override {}
    void OnNormalizeCoords() override {}
    void Delete() override;

private:
    void OnAnimationEnded();
    void OnFlyComplete();

    std::unique_ptr<PartFigure> mToGoalAnimation;
    bool mIsInToGoalAnimation = false;
    bool mIsInFlyToGoal = false;
    std::shared_ptr<InFlyToGoalItem> mInFlyItemObject;
    bool mToGoalAnimationComplete = false;
    bool mFlyComplete = false;
    bool mIsActive = false;
    std::function<void()> mOnComplete;
    // Weak, so this object does not keep the goal display alive; it has to be locked and tested
    // for null before use.
    std::weak_ptr<IResourceGoalHUD> mResourceGoalRef;
    // The hamster this is part of: it owns this, so only a weak handle here.
    std::weak_ptr<VisibleItem> mHamsterItemRef;
    engine::Point mHelperPoint;
};
