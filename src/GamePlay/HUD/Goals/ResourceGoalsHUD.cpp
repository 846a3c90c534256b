/*
 * Builds one slot per resource goal of the current level and coordinates what the slots cannot
 * settle alone. Slots that meet their goal join a stack here, and one done animation runs at a
 * time, each one's end starting the next. Waiting for idleness counts one report from each slot,
 * and the entrance on the phone starts the slots one by one from a repeated clock call. All slots
 * share one pool of flights and one counter font, both owned here.
 */
#include "GamePlay/HUD/Goals/ResourceGoalsHUD.h"

#include <algorithm>

#include "Common/GameOptions/VisibleStage.h"
#include "Common/Goals/CollectResourcesGoal.h"
#include "Common/Goals/GoalsData.h"
#include "Common/LevelData/LevelData.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/HUD/Goals/InFlyToGoalItem.h"
#include "GamePlay/HUD/Goals/ResourceGoalHUD.h"
#include "GamePlay/HUD/Goals/ToCollectCounterFont.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"

// Building is a second step because Build hands weak_from_this() to the slots, and that is empty
// until a shared_ptr owns the group.
std::shared_ptr<ResourceGoalsHUD> ResourceGoalsHUD::Create(bool mobile)
{
    auto group = std::make_shared<ResourceGoalsHUD>(mobile);
    group->Build();
    return group;
}

ResourceGoalsHUD::ResourceGoalsHUD(bool mobile)
    : mMobile(mobile)
    , mInFlyToGoalItemPool(std::make_shared<InFlyToGoalItemPool>())
    , mToCollectCounterFont(std::make_shared<ToCollectCounterFont>(mobile))
{
    // Filled in advance, so the first landings of a level need not create flights.
    mInFlyToGoalItemPool->Prepare(FLIGHTS_ROOM);
}

void ResourceGoalsHUD::Build()
{
    const auto level = ZestrelGame::CurrentLevelDataInstance();
    const auto goals = level ? level->GoalsDataInstance()->GetCollectResourceGoals() : nullptr;
    // Without a level or resource goals the group stays empty, and the methods below then finish
    // at once or do nothing.
    if (!goals) return;
    for (int i = 0; i < goals->GoalsCount(); ++i) {
        auto slot = std::make_shared<ResourceGoalHUD>(mMobile, goals->GetItemCollectGoalRef(i), mInFlyToGoalItemPool, *mToCollectCounterFont,
                                                      weak_from_this());
        // Must follow make_shared: Init passes the slot's own shared_ptr to the clock.
        slot->Init();
        slot->AddToParent(mSprite);
        mResourceGoalsVector.push_back(std::move(slot));
    }
}

// The first slot of that type wins, and a goal already met still matches, since only the type is
// compared. Null means no slot wants the piece.
std::shared_ptr<IResourceGoalHUD> ResourceGoalsHUD::GetResourceGoalThatNeedsItems(int itemType) const
{
    for (const auto& slot : mResourceGoalsVector)
        if (slot->ItemsIsNeeded(itemType)) return slot;
    return nullptr;
}

void ResourceGoalsHUD::AddDoneAnimationToQueue(const std::shared_ptr<IResourceGoalHUD>& goal)
{
    mInDoneAnimationStack.push_back(goal);
    // With an animation running the goal just waits; the end of that animation calls
    // GiveAccessToAnimateNextGoal.
    if (!mInDoneAnimationGoalsExist) GiveAccessToAnimateNextGoal();
}

// Takes the newest entry first: if A is playing while B and then C join, C plays next and B last.
// The flag falls only when nothing is left or the sprite is gone.
void ResourceGoalsHUD::GiveAccessToAnimateNextGoal()
{
    if (mInDoneAnimationStack.empty() || !mSprite) {
        mInDoneAnimationGoalsExist = false;
        return;
    }
    mInDoneAnimationGoalsExist = true;
    // Taken off the stack before its animation starts, so GoalIsInAnimationQueue no longer finds
    // it; from here the slot's own flag keeps it busy.
    const auto goal = std::move(mInDoneAnimationStack.back());
    mInDoneAnimationStack.pop_back();
    // On the side panel the slot lifts itself to the top sprite instead.
    if (mMobile) {
        // Its effects then draw over the neighbouring slots.
        goal->RemoveFromParent();
        goal->AddToParent(mSprite);
    }
    std::weak_ptr<ResourceGoalsHUD> weak = weak_from_this();
    goal->StartDoneAnimating([weak] {
        if (const auto self = weak.lock()) self->GiveAccessToAnimateNextGoal();
    });
}

// Finds waiting goals only, not the one now playing.
bool ResourceGoalsHUD::GoalIsInAnimationQueue(const std::shared_ptr<IResourceGoalHUD>& goal) const
{
    return std::find(mInDoneAnimationStack.begin(), mInDoneAnimationStack.end(), goal) != mInDoneAnimationStack.end();
}

// Unchecked: the index must be from 0 to GoalsCount() - 1.
std::shared_ptr<IResourceGoalHUD> ResourceGoalsHUD::GetGoal(int index) const { return mResourceGoalsVector[static_cast<size_t>(index)]; }

// Every slot owes one report, sent at once if idle or later if busy. With three slots and one
// busy, the loop takes the count from 3 to 1 and the last report ends the wait. Count and callback
// are set before the loop, because with all slots idle the wait ends inside it. A new call
// replaces a wait still pending.
void ResourceGoalsHUD::CallWhenBecomeIdle(std::function<void()> onComplete)
{
    mResourceGoalsToComplete = GoalsCount();
    if (mResourceGoalsToComplete == 0) {
        mOnComplete = nullptr;
        if (onComplete) onComplete();
        return;
    }
    mOnComplete = std::move(onComplete);
    std::weak_ptr<ResourceGoalsHUD> weak = weak_from_this();
    // A copy: a slot that reports at once may end the wait and let a new one start.
    const auto slots = mResourceGoalsVector;
    for (const auto& slot : slots) {
        const auto report = [weak] {
            if (const auto self = weak.lock()) self->OnGoalComplete();
        };
        if (!slot->CallWhenBecomeComplete(report)) report();
    }
}

void ResourceGoalsHUD::OnGoalComplete()
{
    --mResourceGoalsToComplete;
    if (mResourceGoalsToComplete < 0)
        UtilFunctions::FatalError(mMobile ? "(MOB)ResourceGoalsHUD::OnGoalComplete - counter is under zero"
                                          : "(WEB)ResourceGoalsHUD::OnGoalComplete - counter is under zero");
    if (mResourceGoalsToComplete != 0) return;
    // Emptied before the call, so the callback can begin a new wait.
    auto done = std::move(mOnComplete);
    mOnComplete = nullptr;
    if (done) done();
}

void ResourceGoalsHUD::UpdateHUD()
{
    for (const auto& slot : mResourceGoalsVector) slot->UpdateHUD();
}

// The half sizes put each slot's centre in place. Side panel: x 39, y 57, then 76 for the second
// slot. Phone in landscape: x 56, y 91, then 126. Phone in portrait the slots stand in a row: x
// 86, then 153, y 41.
void ResourceGoalsHUD::UpdateLayout()
{
    const auto& variant = ResourceGoalVariant::For(mMobile);
    for (int i = 0; i < GoalsCount(); ++i) {
        const auto& slot = mResourceGoalsVector[static_cast<size_t>(i)];
        slot->OnResize();
        if (!mMobile) {
            slot->X(8 + variant.goalWidth / 2);
            slot->Y(48 + (variant.goalHeight + 1) * i + variant.goalHeight / 2);
        } else if (VisibleStage::IsLandscape()) {
            slot->X(25 + variant.goalWidth / 2);
            slot->Y(75 + (variant.goalHeight + 3) * i + variant.goalHeight / 2);
        } else {
            slot->X(55 + (variant.goalWidth + 5) * i + variant.goalWidth / 2);
            slot->Y(25 + variant.goalHeight / 2);
        }
    }
}

void ResourceGoalsHUD::OnResize() { UpdateLayout(); }

void ResourceGoalsHUD::OnNormalizeCoords()
{
    CoordinatesNormalization::NormalizeCoords(mSprite);
    for (const auto& slot : mResourceGoalsVector) slot->OnNormalizeCoords();
}

void ResourceGoalsHUD::PrepareForLevelShowing()
{
    if (!mMobile || mResourceGoalsVector.empty()) return;
    // The entrance lines end at the slots' final places, so the layout must be done before X() and
    // Y() are read.
    UpdateLayout();
    for (const auto& slot : mResourceGoalsVector) {
        // A start at minus half the size lies just outside the edge: in landscape the slots come
        // from the left, in portrait from above.
        if (VisibleStage::IsLandscape())
            slot->SetLevelShowTransitionLine(-slot->Width() / 2, slot->Y(), slot->X(), slot->Y());
        else
            slot->SetLevelShowTransitionLine(slot->X(), -slot->Height() / 2, slot->X(), slot->Y());
        slot->PrepareForLevelShowing();
    }
}

void ResourceGoalsHUD::OnShowingLevel(std::function<void()> onComplete)
{
    const int count = GoalsCount();
    if (!mMobile || count == 0) {
        if (onComplete) onComplete();
        return;
    }
    // The counters and the callback are shared pointers because the clock's function and the
    // slots' callbacks outlive this call and must all see the same values.
    auto left = std::make_shared<int>(count);
    auto next = std::make_shared<int>(0);
    auto done = std::make_shared<std::function<void()>>(std::move(onComplete));
    std::weak_ptr<ResourceGoalsHUD> weak = weak_from_this();
    GoalsShared::Clock()->repeatCall([weak, left, next, done] {
        const auto self = weak.lock();
        // A group deleted in mid-entrance starts no more slots, and the count then does not reach
        // zero.
        if (!self || *next >= self->GoalsCount()) return;
        self->Slot((*next)++)->OnShowingLevel([left, done] {
            if (--*left < 0) UtilFunctions::FatalError("ResourceGoalsHUD::OnShowingLevel - counter is under zero");
            // The last slot to arrive makes the call, and the callback is emptied first, so it
            // runs once.
            if (*left == 0 && *done) {
                auto call = std::move(*done);
                *done = nullptr;
                call();
            }
        });
    }, SHOWING_DELAY_BETWEEN_GOALS, count);
}

void ResourceGoalsHUD::Delete()
{
    // The slots go first, while the pool and font they were built with still exist.
    for (const auto& slot : mResourceGoalsVector) slot->Delete();
    mResourceGoalsVector.clear();
    mInDoneAnimationStack.clear();
    if (mInFlyToGoalItemPool) mInFlyToGoalItemPool->Delete();
    if (mToCollectCounterFont) mToCollectCounterFont->Delete();
    DisposeSprite();
    mOnComplete = nullptr;
}
