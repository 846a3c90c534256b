/*
 * Gathers the goal displays a level needs and passes the HUD's calls on to them. The constructor
 * makes a display for each kind of goal in the level data and leaves the other pointers null, and
 * ForEach visits those that exist. Where the displays finish in their own time, as in
 * CallWhenBecomeIdle and OnShowingLevel, a countdown turns their answers into a single callback.
 * OnResize places the shared sprite first and then lets the displays lay themselves out.
 */
#include "GamePlay/HUD/GoalsHUD.h"

#include "Common/GameOptions/VisibleStage.h"
#include "Common/Goals/GoalsData.h"
#include "Common/LevelData/LevelData.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/HUD/Goals/ExtinguishFiresGoalHUD.h"
#include "GamePlay/HUD/Goals/GingerGoalHUD.h"
#include "GamePlay/HUD/Goals/PatternGoalHUD.h"
#include "GamePlay/HUD/Goals/ResourceGoalsHUD.h"
#include "ZestrelGame.h"
#include "engine/geom/Rectangle.h"

#include <algorithm>

GoalsHUD::GoalsHUD(bool mobile) : mMobile(mobile)
{
    const auto level = ZestrelGame::CurrentLevelDataInstance();
    const auto goals = level ? level->GoalsDataInstance() : nullptr;
    // Without level data or goals the HUD stays empty. The other methods cope with that, and the
    // waiting ones call back at once.
    if (!goals) return;
    if (goals->GetCollectResourceGoals()) mResourceGoalsHUD = ResourceGoalsHUD::Create(mobile);
    if (goals->GetCollectPatternsGoals()) mPatternGoalHUD = PatternGoalHUD::Create(mobile);
    if (goals->GetCollectGingersGoals()) mGingerGoalHUD = std::make_shared<GingerGoalHUD>(mobile);
    if (goals->GetExtinguishFiresGoal()) mExtinguishFiresGoalHUD = std::make_shared<ExtinguishFiresGoalHUD>(mobile);
    ForEach([this](auto& display) { display.AddToParent(mSprite); });
}

// The action gets each display as its concrete class, so a generic lambda can call methods such as
// CallWhenBecomeIdle without a common base declaring them. A new kind of display must be added
// here as well as in the constructor and Delete, or it gets none of the shared calls.
template <class Action>
void GoalsHUD::ForEach(Action action) const
{
    if (mResourceGoalsHUD) action(*mResourceGoalsHUD);
    if (mPatternGoalHUD) action(*mPatternGoalHUD);
    if (mGingerGoalHUD) action(*mGingerGoalHUD);
    if (mExtinguishFiresGoalHUD) action(*mExtinguishFiresGoalHUD);
}

int GoalsHUD::DisplaysCount() const
{
    int count = 0;
    ForEach([&count](auto&) { ++count; });
    return count;
}

// These getters return null when the level has no goal of that kind, and after Delete.
std::shared_ptr<IResourceGoalsHUD> GoalsHUD::GetResourceGoals() const { return mResourceGoalsHUD; }
std::shared_ptr<IPatternsGoalHUD> GoalsHUD::GetPatternsGoal() const { return mPatternGoalHUD; }
std::shared_ptr<IGingerGoalHUD> GoalsHUD::GetGingerGoal() const { return mGingerGoalHUD; }
std::shared_ptr<IExtinguishFiresGoalHUD> GoalsHUD::GetExtinguishFiresGoal() const { return mExtinguishFiresGoalHUD; }

void GoalsHUD::CallWhenBecomeIdle(std::function<void()> onComplete)
{
    // The count is complete before any display is asked, since one that is already idle may answer
    // within the call. Counting up in the loop could reach zero after the first answer. There is
    // room for one callback, so let one wait end before starting the next.
    mToBecomeIdleGoalsCount = DisplaysCount();
    mOnComplete = std::move(onComplete);
    if (mToBecomeIdleGoalsCount == 0) {
        auto done = std::move(mOnComplete);
        mOnComplete = nullptr;
        if (done) done();
        return;
    }
    // The displays may outlive this HUD or answer late; a weak pointer makes such an answer do
    // nothing. It needs a shared_ptr owning the HUD, otherwise lock() fails and the wait never
    // ends.
    std::weak_ptr<GoalsHUD> weak = weak_from_this();
    ForEach([weak](auto& display) {
        display.CallWhenBecomeIdle([weak] {
            if (const auto self = weak.lock()) self->OnGoalComplete();
        });
    });
}

void GoalsHUD::OnGoalComplete()
{
    --mToBecomeIdleGoalsCount;
    if (mToBecomeIdleGoalsCount < 0) UtilFunctions::FatalError("GoalsHUD::OnGoalComplete - counter is somehow under zero");
    if (mToBecomeIdleGoalsCount != 0) return;
    // Emptying the member before the call lets the callback start a new wait without having it
    // wiped afterwards.
    auto done = std::move(mOnComplete);
    mOnComplete = nullptr;
    if (done) done();
}

void GoalsHUD::UpdateHUD()
{
    ForEach([](auto& display) { display.UpdateHUD(); });
}

void GoalsHUD::OnResize()
{
    // The phone keeps its moves and score at the top in portrait and down the left edge in
    // landscape, so the goals stand below them or at the right edge, left of the boosters.
    // In the side panel the displays' own places are already in the panel's content layer,
    // with the moves counter placed below them: a shift here would push the pattern plate
    // onto the moves title.
    if (mSprite) {
        // Only the mobile variant shifts: landscape moves the goals in x alone, portrait in y
        // alone, and the other variant stays at 0, 0.
        const bool landscape = mMobile && VisibleStage::IsLandscape();
        mSprite->setX(landscape ? static_cast<float>(VisibleStage::Width() - LANDSCAPE_RIGHT_MARGIN) : 0.0f);
        mSprite->setY(static_cast<float>(mMobile && !landscape ? PORTRAIT_TOP_BAR : 0));
    }
    ForEach([](auto& display) { display.OnResize(); });
}

// Finds how far down the goals reach, in the coordinates of the sprite's parent. The result is
// never less than a fixed floor, which is PORTRAIT_ROW_BOTTOM when resource goals exist and
// PORTRAIT_TOP_BAR otherwise.
double GoalsHUD::PortraitRowBottom()
{
    double bottom = mResourceGoalsHUD ? PORTRAIT_ROW_BOTTOM : PORTRAIT_TOP_BAR;
    const auto parent = mSprite ? mSprite->parent() : nullptr;
    if (!parent) return bottom;
    // The boxes are measured from the current layout, so the layout is brought up to date first.
    // This means that asking for the bottom also moves the displays.
    OnResize();
    engine::Rectangle box;
    ForEach([&](auto& display) {
        const auto sprite = display.Sprite();
        if (!sprite || !sprite->visible()) return;
        sprite->getBounds(parent.get(), box);
        // An empty box has nothing to show, and its position must not push the bottom down.
        if (box.width > 0 && box.height > 0) bottom = std::max(bottom, static_cast<double>(box.bottom()));
    });
    return bottom;
}

void GoalsHUD::OnNormalizeCoords()
{
    CoordinatesNormalization::NormalizeCoords(mSprite);
    ForEach([](auto& display) { display.OnNormalizeCoords(); });
}

void GoalsHUD::PrepareForLevelShowing()
{
    ForEach([](auto& display) { display.PrepareForLevelShowing(); });
}

void GoalsHUD::OnShowingLevel(std::function<void()> onComplete)
{
    // The counter lives in shared memory because the displays may answer after this method has
    // returned. Each call has its own, so unlike CallWhenBecomeIdle it touches no member, and the
    // callback still comes if the HUD is gone. With two displays it goes from 2 to 1, where
    // nothing happens, and then to 0, where the callback runs.
    auto left = std::make_shared<int>(DisplaysCount());
    if (*left == 0) {
        if (onComplete) onComplete();
        return;
    }
    // All the lambdas share one callback through this pointer instead of each holding a copy.
    auto done = std::make_shared<std::function<void()>>(std::move(onComplete));
    ForEach([left, done](auto& display) {
        display.OnShowingLevel([left, done] {
            if (--*left != 0 || !*done) return;
            auto call = std::move(*done);
            *done = nullptr;
            call();
        });
    });
}

void GoalsHUD::Delete()
{
    // The displays clean up while they are still held and the parent sprite still exists; only
    // then are the pointers dropped and the sprite disposed of.
    ForEach([](auto& display) { display.Delete(); });
    mResourceGoalsHUD.reset();
    mPatternGoalHUD.reset();
    mGingerGoalHUD.reset();
    mExtinguishFiresGoalHUD.reset();
    DisposeSprite();
    // A callback still waiting for idleness is dropped without being called.
    mOnComplete = nullptr;
}
