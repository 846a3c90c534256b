#include "GamePlay/Items/HamsterItem/HamsterToGoal.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "Common/Interfaces/HUD/IResourceGoalHUD.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/Items/HamsterItem/HamsterFigure.h"
#include "GamePlay/Items/VisibleItem.h"
#include "ZestrelGame.h"
#include "engine/anim/Animatable.h"
#include "engine/anim/Clock.h"
#include "engine/display/DisplayObjectContainer.h"

// The whole piece along a bent curve to the goal, shrinking with a bounce on the way.
class HamsterToGoal::Flight : public engine::Animatable {
public:
    void Start(const std::shared_ptr<VisibleItem>& piece, double x, double y, double seconds, std::function<void()> onComplete)
    {
        mPiece = piece;
        mFrom = engine::Point(static_cast<float>(piece->X()), static_cast<float>(piece->Y()));
        mTo = engine::Point(static_cast<float>(x), static_cast<float>(y));
        mSeconds = seconds;
        mElapsed = 0;
        mOnComplete = std::move(onComplete);
        if (const auto clock = ZestrelGame::GamePlayJuggler())
            clock->add(mSelf.lock());
    }
    void Bind(const std::shared_ptr<Flight>& self) { mSelf = self; }
    void Drop()
    {
        if (const auto clock = ZestrelGame::GamePlayJuggler())
            clock->remove(this);
        mPiece.reset();
        mOnComplete = nullptr;
    }
    void advanceTime(double seconds) override
    {
        if (!mPiece)
            UtilFunctions::FatalError("InFlyToGoalItem::advanceTime - is called but not initialized");
        mElapsed += seconds;
        const double t = std::min(1.0, mElapsed / mSeconds);
        const double cx = mFrom.x + 20;
        const double cy = mFrom.y + 90;
        const double u = 1 - t;
        mPiece->SetPos(u * u * mFrom.x + 2 * u * t * cx + t * t * mTo.x, u * u * mFrom.y + 2 * u * t * cy + t * t * mTo.y);
        double scale = mElapsed < 0.35 ? 1 - mElapsed / 0.35 * 0.2 : 0.8;
        if (mElapsed < 0.45)
            scale += std::sin(mElapsed / 0.45 * std::numbers::pi) * 0.35;
        mPiece->SetUniformScale(scale);
        if (t < 1)
            return;
        auto done = std::exchange(mOnComplete, nullptr);
        Drop();
        if (done)
            done();
    }

private:
    std::weak_ptr<Flight> mSelf;
    std::shared_ptr<VisibleItem> mPiece;
    engine::Point mFrom;
    engine::Point mTo;
    double mSeconds = 1;
    double mElapsed = 0;
    std::function<void()> mOnComplete;
};

HamsterToGoal::HamsterToGoal(int type)
    : mInFlyItemObject(std::make_shared<Flight>())
{
    using R = HamsterFigure::Row;
    mInFlyItemObject->Bind(mInFlyItemObject);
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
    const auto parent = mHamsterItemRef ? mHamsterItemRef->GetParent() : nullptr;
    if (!goal || !parent) {
        OnFlyComplete();
        return;
    }
    const engine::Point target = parent->globalToLocal(mHelperPoint);
    mIsInFlyToGoal = true;
    mInFlyItemObject->Start(mHamsterItemRef, target.x, target.y, FLY_TIME, [this]() { OnFlyComplete(); });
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
        mInFlyItemObject->Drop();
    mHamsterItemRef.reset();
    mOnComplete = nullptr;
    DisposeSprite();
}
