#include "GamePlay/Items/HamsterItem/HamsterToGoal.h"

#include <utility>

#include "Common/Interfaces/HUD/IResourceGoalHUD.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/HUD/Goals/InFlyToGoalItem.h"
#include "GamePlay/Items/HamsterItem/HamsterFigure.h"
#include "GamePlay/Items/VisibleItem.h"
#include "ZestrelGame.h"
#include "engine/display/DisplayObjectContainer.h"

HamsterToGoal::HamsterToGoal(int type)
    : mInFlyItemObject(std::make_shared<InFlyToGoalItem>())
{
    using R = HamsterFigure::Row;
    mSprite->setTouchable(false);
    mToGoalAnimation = HamsterFigure::Make(
        type, mSprite, "HamsterGoToGoal",
        {R{HamsterFigure::BERRY, false, 21, 0.8}, R{HamsterFigure::BODY, false, 11}, R{"hamsterBodyBottom", false, 20},
         R{"hamsterBodyGLow", false, 19, 2.3}, R{"hamsterBodyTop", false, 22}, R{"hamsterGreenGlow", false, 17},
         R{"hamsterEar", true, 16}, R{"hamsterEye", false, 1}, R{"hamsterEyeCoverBottom", false, 4},
         R{"hamsterEyeCoverTop", false, 5}, R{"hamsterEyeShine", false, 3}, R{"hamsterIris", false, 2},
         R{"hamsterMouth", false, 12}, R{"hamsterScatteredParticles", false, 18, 0.9}, R{"hamsterEar", false, 15},
         R{"hamsterEye", false, 6}, R{"hamsterEyeCoverBottom", false, 9}, R{"hamsterEyeCoverTop", false, 10},
         R{"hamsterEyeShine", false, 8}, R{"hamsterIris", false, 7}, R{"hamsterStar", false, 23}, R{"hamsterTeeth", false, 14},
         R{"hamstertongue", false, 13}},
        true);
    mSprite->setVisible(false);
}

HamsterToGoal::~HamsterToGoal() = default;

void HamsterToGoal::GoToGoal(const std::shared_ptr<VisibleItem>& hamster, const std::shared_ptr<IResourceGoalHUD>& goal,
                             std::function<void()> onComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError("HamsterToGoal::GoToGoal - called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    mHamsterItemRef = hamster;
    mResourceGoalRef = goal;
    mSprite->setVisible(true);
    mIsInFlyToGoal = mToGoalAnimationComplete = mFlyComplete = false;
    mIsInToGoalAnimation = true;
    mToGoalAnimation->Run(true, [this]() { OnAnimationEnded(); });
}

void HamsterToGoal::OnAnimationEnded()
{
    mToGoalAnimation->Lay();
    mToGoalAnimation->ApplyEndPose();
    mIsInToGoalAnimation = false;
    mToGoalAnimationComplete = true;
    // The target is read now: the display may have moved while the cheer played.
    const auto goal = mResourceGoalRef.lock();
    if (goal)
        goal->GetItemsGlobalTargetPoint(mHelperPoint);
    const auto hamster = mHamsterItemRef.lock();
    const auto parent = hamster ? hamster->GetParent() : nullptr;
    if (!goal || !parent) {
        OnFlyComplete();
        return;
    }
    const engine::Point target = parent->globalToLocal(mHelperPoint);
    mIsInFlyToGoal = true;
    mInFlyItemObject->StartFly(hamster, target.x, target.y, FLY_TIME, [this](const std::shared_ptr<InFlyToGoalItem>& flight) {
        // The flight stays the hamster's, but must not keep the hamster alive.
        flight->Reset();
        OnFlyComplete();
    });
}

void HamsterToGoal::OnFlyComplete()
{
    mIsInFlyToGoal = false;
    mFlyComplete = true;
    if (!mToGoalAnimationComplete)
        return;
    mSprite->setVisible(false);
    mIsActive = false;
    mHamsterItemRef.reset();
    if (auto done = std::exchange(mOnComplete, nullptr))
        done();
}

void HamsterToGoal::advanceTime(double seconds)
{
    if (mIsActive && mIsInToGoalAnimation)
        mToGoalAnimation->advanceTime(seconds);
}

void HamsterToGoal::Delete()
{
    if (mToGoalAnimation)
        mToGoalAnimation->Delete();
    if (mInFlyItemObject)
        mInFlyItemObject->Delete();
    mHamsterItemRef.reset();
    mOnComplete = nullptr;
    DisposeSprite();
}
