/*
 * Declares the steal as an object that is started with StartGrab and driven with advanceTime,
 * while the seized piece flies on a tween of its own. Two flags, one for the mole and one for the
 * piece, have to be set before the completion callback fires. The level position decides which
 * neighbours are looked at, and it is 0, 0 until GetProperties is called.
 */
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Common/AnimationUtils/AnimateMoveAndScalingParameters.h"
#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPlacementUpdater.h"
#include "Common/Interfaces/ISpriteChild.h"
#include "GamePlay/HUD/HUDSpriteChild.h"
#include "engine/geom/Point.h"

class MoleProperties;
class StealerMole;
class VisibleItem;

// The mole's steal: it picks a neighbour, snatches it and pulls it into the burrow.
class AwakenMole : public HUDSpriteChild<ISpriteChild, IPlacementUpdater, IDeleteable> {
public:
    static constexpr double FLY_TIME = 0.4;
    // The piece shrinks to half size by the end of its flight.
    static constexpr double FLY_SCALE = 0.5;

    AwakenMole();
    void GetProperties(const MoleProperties& properties);
    void StartGrab(std::function<void()> onNeedToShowIdleState, std::function<void()> onComplete);
    bool CanGrabSomething() const;
    bool IsActive() const { return mIsActive; }
    void advanceTime(double seconds);
    void OnResize() override {}
    void OnNormalizeCoords() override;
    void Delete() override;

    // The piece a steal would take now (a random one of the stealable neighbours), or null.
    std::shared_ptr<VisibleItem> GetItemToGrab();
    int GetMoleOrientation(const VisibleItem& item) const;

private:
    void CollectCandidates(std::vector<std::shared_ptr<VisibleItem>>& out) const;
    void OnGrab();
    void OnItemToMoveInBurrowComplete();
    void OnSnatchComplete();
    void TestComplete();

    std::shared_ptr<StealerMole> mStealerMole;
    int mLevelX = 0;
    int mLevelY = 0;
    // Set from StartGrab until the piece has reached the burrow, and null otherwise.
    std::shared_ptr<VisibleItem> mItemToGrabRef;
    bool mMoleComplete = false;
    bool mItemToMoveInBurrowComplete = false;
    std::function<void()> mOnNeedToShowIdleState;
    bool mIsActive = false;
    std::function<void()> mOnComplete;
    engine::Point mHelperPoint;
    AnimateMoveAndScalingParameters mVisibleItemMovingParameters;
    // Scratch list that GetItemToGrab refills at every call, so its content means nothing between
    // calls.
    std::vector<std::shared_ptr<VisibleItem>> mPossibleItemsVector;
};
