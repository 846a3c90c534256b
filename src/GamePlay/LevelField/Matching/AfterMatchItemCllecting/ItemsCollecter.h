#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Structs/IntPoint.h"
#include "engine/anim/Animatable.h"
#include "engine/core/CallbackSlot.h"

namespace engine {
class Clock;
}
class ICollectingField;

// Takes the pieces a matching step marked off the board: the match-of-five jars first, then
// ice broken, goal pieces handed to their goals, the rest vanished.
class ItemsCollecter : public engine::Animatable, public IDeleteable, public std::enable_shared_from_this<ItemsCollecter> {
public:
    ItemsCollecter(int width, int height, std::shared_ptr<ICollectingField> field, std::shared_ptr<engine::Clock> clock);

    void ResetMarkedItemsForCollecting();
    void MarkItemForCollecting(int x, int y) { mMarkedItemsToCollect[Index(x, y)] = true; }
    void MarkItemForMatchOfFiveCollecting(int x, int y) { mMarkedItemsForMatchOfFive[Index(x, y)] = true; }
    bool IsItemMarkedForCollecting(int x, int y) const { return mMarkedItemsToCollect[Index(x, y)]; }
    bool IsItemMarkedForMatchOfFive(int x, int y) const { return mMarkedItemsForMatchOfFive[Index(x, y)]; }
    void MarkMatchOfFivePivotItemIfNotExist(int x, int y);
    const std::vector<IntPoint>& MatchOfFivePivotItems() const { return mMatchOfFivePivotItems; }
    // onComplete comes once, from a later tick, also when nothing was marked.
    void CollectMarkedItems(std::function<void()> onComplete);
    bool IsActive() const { return mIsActive; }

    void advanceTime(double seconds) override;
    void Delete() override;

private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y * mWidth + x); }
    bool IsPivot(int x, int y) const;
    bool HasGoal(int type) const;
    void OnMatchOfFiveCollecterComplete();
    void CollectingPass();
    void OnWeedsDestroyed(int x, int y);
    void OnItemVanishComplete(int x, int y);
    void OnHamsterVanishComplete(int x, int y);
    // Callbacks of pieces go quiet once their run is over.
    template <class F>
    std::function<void()> Later(F f);

    int mWidth;
    int mHeight;
    std::weak_ptr<ICollectingField> mField;
    std::weak_ptr<engine::Clock> mClock;
    std::vector<bool> mMarkedItemsToCollect;
    std::vector<bool> mMarkedItemsForMatchOfFive;
    int mWeedsToDestroy = 0;
    int mItemsToVanish = 0;
    int mHamstersToVanish = 0;
    int mMatchOfFiveCollectersToComplete = 0;
    bool mIsActive = false;
    std::function<void()> mOnComplete;
    std::vector<IntPoint> mMatchOfFivePivotItems;
    engine::CallbackGuard<ItemsCollecter> mCallbacks;
};
