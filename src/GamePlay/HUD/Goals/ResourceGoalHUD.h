/*
 * Declares the slot for one resource goal and the table of values that separates its two layouts.
 * The slot receives pieces through AddItem, is advanced by the clock and reports twice over: to
 * whoever waits for it to become idle, and to its group when the done animation ends. The two
 * callbacks are separate members because they are set and called independently.
 */
#pragma once

#include <functional>
#include <memory>

#include "Common/AnimationUtils/SingleAnimation.h"
#include "Common/Interfaces/HUD/IResourceGoalHUD.h"
#include "GamePlay/HUD/Goals/GoalsShared.h"
#include "engine/anim/Animatable.h"
#include "engine/core/CallbackSlot.h"
#include "engine/geom/Point.h"

namespace engine {
class Image;
}
class CircleDrawer;
class InFlyToGoalItem;
class ItemBurstFX;
class ItemSableFX;
template <class Flight>
class FlightsPool;
using InFlyToGoalItemPool = FlightsPool<InFlyToGoalItem>;
class ItemsCollectGoal;
class RasterDigitText;
class ResourceGoalsHUD;
class ToCollectCounterFont;

// The sizes, pictures and timings where the phone slot and the side panel's slot differ.
struct ResourceGoalVariant {
    bool mobile;
    double goalWidth, goalHeight;
    // The second factor applies on top of the first: the silhouette is scaled from the icon's
    // current scale, not from its texture size.
    double itemScaleMultiplier, siluetScalingMultiplier;
    const char* scalingTrack;
    // Offsets from the slot's own origin, which the group places half a width and half a height in
    // from the slot's corner; negative x is therefore left of the centre.
    double smallCheckX, iconX, numberX, numberY;
    // Both checks start oversized and shrink to 1 while they fade in.
    double bigCheckStartScale, ringRadius, smallCheckStartScale;

    static const ResourceGoalVariant& For(bool mobile);
};

// One resource goal: the icon of the type asked for, the number still to collect, and
// what plays when a piece lands or the goal is met. The level's record is credited at
// hand-over, the slot's own copy (what the number shows) at landing.
class ResourceGoalHUD : public GoalPart<IResourceGoalHUD>, public engine::Animatable, public std::enable_shared_from_this<ResourceGoalHUD> {
public:
    static constexpr double ON_LEVEL_START_SHOW_TIME = 0.5;
    // The landing's dots and sables play slower than on the board.
    static constexpr double LANDING_FX_SPEED = 0.7;

    ResourceGoalHUD(bool mobile, std::shared_ptr<ItemsCollectGoal> goal, std::shared_ptr<InFlyToGoalItemPool> pool,
                    const ToCollectCounterFont& font, std::weak_ptr<ResourceGoalsHUD> group);
    // Joins the gameplay clock; once, right after construction.
    void Init();

    void AddItem(const std::shared_ptr<VisibleItem>& item) override;
    bool ItemsIsNeeded(int itemType) const override;
    // Credits both records at once, with no piece and no flight.
    void AddInstantCollected(int count) override;
    void StartDoneAnimating(std::function<void()> onComplete) override;
    // Returns false when nothing is pending; the callback is then dropped uncalled.
    bool CallWhenBecomeComplete(std::function<void()> onComplete) override;
    void X(double value) override;
    double X() const override;
    void Y(double value) override;
    double Y() const override;
    double Width() const override;
    double Height() const override;
    // Only stores the two points; PrepareForLevelShowing and OnShowingLevel use them later.
    void SetLevelShowTransitionLine(double xFrom, double yFrom, double xTo, double yTo) override;
    void GetGlobalBoundingRect(engine::Rectangle& out) const override;
    void GetItemsGlobalTargetPoint(engine::Point& out) const override;

    void UpdateHUD() override;
    void OnResize() override;
    void OnNormalizeCoords() override;
    void PrepareForLevelShowing() override;
    void OnShowingLevel(std::function<void()> onComplete) override;
    void Delete() override;
    void advanceTime(double seconds) override;

    // The credit of a piece: a berry its multiplier + 1, honey, a hamster or a flower 1.
    static int CreditOf(const VisibleItem& item, const char* where);
    bool IsBusy() const;
    // Pieces handed over and not yet landed; while this is above zero the level's goal is ahead of
    // LocalGoal().
    int ItemsInFlying() const { return mItemsInFlying; }
    int OnTopRequests() const { return mOnTopRequests; }
    const std::shared_ptr<ItemsCollectGoal>& LocalGoal() const { return mLocalGoalDescription; }
    const std::shared_ptr<RasterDigitText>& ProgressText() const { return mProgressText; }
    const std::shared_ptr<engine::Image>& GoalImage() const { return mGoalImage; }
    const std::shared_ptr<engine::Image>& SmallCheck() const { return mGoalCheckImage; }
    const std::shared_ptr<engine::Image>& BigCheck() const { return mBigGoalCheckImage; }
    const std::shared_ptr<CircleDrawer>& Ring() const { return mCircleDrawer; }
    const std::shared_ptr<ItemSableFX>& SableFX() const { return mItemSableFX; }
    const std::shared_ptr<engine::DisplayObjectContainer>& EffectsLayer() const { return mItemDotsFXLayer; }

private:
    void OnItemAdded(const std::shared_ptr<VisibleItem>& item);
    void PlayLandingEffects();
    void StartSable();
    void OnSableComplete();
    void SetGoalReachedFXState(bool enabled);
    void CallOnCompleteIfNeed();
    void DoneStepChecks();
    void DoneStepSmallCheck();
    void DoneStepEnd();
    void SwitchToTop();
    void SwitchToParent();
    double RestScale() const;
    std::shared_ptr<engine::DisplayObjectContainer> FlyLayer() const;

    // Refers to one of the two static tables, so it stays valid for the slot's whole life.
    const ResourceGoalVariant& mVariant;
    // Must stay declared before mLocalGoalDescription, whose initialiser reads it.
    std::shared_ptr<ItemsCollectGoal> mGoalDescriptionRef;
    std::shared_ptr<ItemsCollectGoal> mLocalGoalDescription;
    // Shared with the other slots of the group, so flights are reused across all of them.
    std::shared_ptr<InFlyToGoalItemPool> mInFlyToGoalItemPoolRef;
    // Weak because the group owns its slots; a strong pointer back would keep both alive for ever.
    std::weak_ptr<ResourceGoalsHUD> mGroup;
    std::shared_ptr<engine::Image> mGoalBkImage;
    std::shared_ptr<engine::Image> mGoalCheckImage;
    std::shared_ptr<RasterDigitText> mProgressText;
    std::shared_ptr<engine::DisplayObjectContainer> mItemDotsFXLayer;
    std::shared_ptr<engine::Image> mGoalImage;
    std::shared_ptr<engine::Image> mGoalReachedSiluetImage;
    std::shared_ptr<engine::Image> mBigGoalCheckImage;
    std::shared_ptr<CircleDrawer> mCircleDrawer;
    std::shared_ptr<ItemSableFX> mItemSableFX;
    SingleAnimation mGoalReachedItemScalingAnimation;
    // Calls of advanceTime since the silhouette was last shown.
    int mGoalReachedSiluetVisibleCountFrames = 0;
    int mItemsInFlying = 0;
    // Set once and never cleared, so the done animation cannot be queued a second time.
    bool mGoalIsDone = false;
    bool mIsInDoneAnimation = false;
    // False from the moment the goal is met until the done animation has ended; pieces that land
    // later bounce the icon again.
    bool mGoalReachedFXEnabled = true;
    std::function<void()> mOnComplete;
    // Per-landing callbacks, small enough not to touch the heap.
    engine::CallbackGuard<ResourceGoalHUD> mCallbacks;
    std::function<void()> mOnDoneAnimationComplete;
    engine::Point mOnLevelShowBeginPoint;
    engine::Point mOnLevelShowEndPoint;
    // Scratch point reused within AddItem, first for the piece's position and then for its target;
    // it holds nothing of meaning between calls.
    engine::Point mHelperPoint;
    // Open lift requests, never below zero; the slot is on top while it is above zero and a top
    // sprite was found.
    int mOnTopRequests = 0;
    // Where the slot returns to. Weak, so a lifted slot does not keep a discarded parent alive.
    std::weak_ptr<engine::DisplayObjectContainer> mOriginalParent;
    double mOriginalX = 0;
    double mOriginalY = 0;
};
