/*
 * Clears the marked cells off the board in stages. A matching step resets the marks, marks cells
 * and pivots, then calls CollectMarkedItems. With pivots present the jars run first and the last
 * jar to finish starts CollectingPass; without pivots the pass runs at once. The pass hands work
 * to the field, whose callbacks count four shared counters down. The clock's advanceTime watches
 * those counters and ends the run when they are all zero.
 */
#include "GamePlay/LevelField/Matching/AfterMatchItemCllecting/ItemsCollecter.h"

#include <string>

#include "Common/Items/Item.h"
#include "Common/Structs/CompactCell.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/LevelField/Matching/AfterMatchItemCllecting/ICollectingField.h"
#include "engine/anim/Clock.h"

// Both mark arrays are flat, row by row: at width 9, cell (2, 3) is index 3 * 9 + 2 = 29. The
// field and clock are held weakly, so this object keeps neither alive.
ItemsCollecter::ItemsCollecter(int width, int height, std::shared_ptr<ICollectingField> field, std::shared_ptr<engine::Clock> clock)
    : mWidth(width),
      mHeight(height),
      mField(field),
      mClock(clock),
      mMarkedItemsToCollect(static_cast<size_t>(width * height), false),
      mMarkedItemsForMatchOfFive(static_cast<size_t>(width * height), false)
{
    mMatchOfFivePivotItems.reserve(6);
}

template <class F>
std::function<void()> ItemsCollecter::Later(F f)
{
    // The callback holds a weak reference to this object and belongs to the current run:
    // mCallbacks.Advance() silences those made earlier.
    return mCallbacks.Make(weak_from_this(), f);
}

// Belongs before the marking of a new step. A run clears its collect marks as it goes but leaves
// the match-of-five marks standing, so without this call they would leak into the next step.
void ItemsCollecter::ResetMarkedItemsForCollecting()
{
    mWeedsToDestroy = mItemsToVanish = mHamstersToVanish = mMatchOfFiveCollectersToComplete = 0;
    mMatchOfFivePivotItems.clear();
    std::fill(mMarkedItemsToCollect.begin(), mMarkedItemsToCollect.end(), false);
    std::fill(mMarkedItemsForMatchOfFive.begin(), mMarkedItemsForMatchOfFive.end(), false);
}

// Hamsters of different colours share one goal, so each is looked up as ANY_HAMSTER.
bool ItemsCollecter::HasGoal(int type) const
{
    auto field = mField.lock();
    return field->HasResourceGoals() && field->HasResourceGoalFor(Item::IsHamster(type) ? Item::ANY_HAMSTER : type);
}

// Keeps one pivot per colour, the first one marked: if (1, 2) is a pivot, a matching piece at (4,
// 2) is dropped and its berries go to the first jar. A hamster counts by its berry colour. Colours
// without a goal get no jar and return before the type check.
void ItemsCollecter::MarkMatchOfFivePivotItemIfNotExist(int x, int y)
{
    auto field = mField.lock();
    if (!field->HasResourceGoals()) return;
    const int type = field->ItemType(x, y);
    const int colour = Item::IsHamster(type) ? Item::GetBerryTypeByHamster(type) : Item::GetGenericBerryType(type);
    if (!field->HasResourceGoalFor(colour)) return;
    if (!Item::IsBerry(type) && !Item::IsHamster(type)) {
        UtilFunctions::FatalError("ItemsCollecter::MarkMatchOfFivePivotItemIfNotExist - only berries or hamsters: " + std::to_string(x) + ", " +
                                  std::to_string(y));
    }
    for (const auto& pivot : mMatchOfFivePivotItems) {
        if (Item::TwoItemsMatchWithEachOther(field->ItemType(pivot.x, pivot.y), type)) return;
    }
    mMatchOfFivePivotItems.emplace_back(x, y);
}

bool ItemsCollecter::IsPivot(int x, int y) const
{
    for (const auto& pivot : mMatchOfFivePivotItems) {
        if (pivot.x == x && pivot.y == y) return true;
    }
    return false;
}

void ItemsCollecter::CollectMarkedItems(std::function<void()> onComplete)
{
    if (mIsActive) UtilFunctions::FatalError("ItemCollecter::CollectMarkedItems - called when is active");
    auto field = mField.lock();
    mIsActive = true;
    // Late callbacks of an earlier run must not count down the counters of this one.
    mCallbacks.Advance();
    mOnComplete = std::move(onComplete);
    field->OnComponentBecomeActive(this);
    mWeedsToDestroy = mItemsToVanish = mHamstersToVanish = mMatchOfFiveCollectersToComplete = 0;
    // The plain berries of a pivot's colour pass from the collect marks to the jar's.
    for (const auto& pivot : mMatchOfFivePivotItems) {
        const int pivotType = field->ItemType(pivot.x, pivot.y);
        for (int y = 0; y < mHeight; ++y) {
            for (int x = 0; x < mWidth; ++x) {
                const int type = field->ItemType(x, y);
                if (!mMarkedItemsToCollect[Index(x, y)] || !Item::TwoItemsMatchWithEachOther(type, pivotType)) continue;
                // An iced berry must still have its ice broken and a hamster is not jar content,
                // so both keep their collect mark for CollectingPass.
                if (Item::IsBerryWithIce(type) || Item::IsHamster(type)) continue;
                mMarkedItemsToCollect[Index(x, y)] = false;
                mMarkedItemsForMatchOfFive[Index(x, y)] = true;
            }
        }
    }
    int pivots = 0;
    for (int y = 0; y < mHeight; ++y) {
        for (int x = 0; x < mWidth; ++x) pivots += IsPivot(x, y) ? 1 : 0;
    }
    // Set in full before a jar starts, because a jar may call back at once. Counting up while
    // starting would let the first such callback reach zero and run the pass too early.
    mMatchOfFiveCollectersToComplete = pivots;
    if (pivots == 0) {
        CollectingPass();
    } else {
        for (int y = 0; y < mHeight; ++y) {
            for (int x = 0; x < mWidth; ++x) {
                // If the last jar calls back at once, the pivot list is emptied during this loop;
                // the cells still to come then simply fail the test.
                if (IsPivot(x, y)) field->StartMatchOfFiveCollecter(x, y, Later([](ItemsCollecter& c) { c.OnMatchOfFiveCollecterComplete(); }));
            }
        }
    }
    // Joined even when nothing was marked: completion is found in advanceTime, so onComplete does
    // not run inside this call.
    if (auto clock = mClock.lock()) clock->add(shared_from_this());
}

void ItemsCollecter::OnMatchOfFiveCollecterComplete()
{
    if (--mMatchOfFiveCollectersToComplete < 0) UtilFunctions::FatalError("ItemsCollecter::OnMatchOfFiveCollecterComplete - counter is under zero");
    if (mMatchOfFiveCollectersToComplete > 0) return;
    mField.lock()->ReleaseMatchOfFiveCollecters();
    mMatchOfFivePivotItems.clear();
    CollectingPass();
}

// Counts first and acts second. A callback that comes at once then finds its counter already
// raised, and a piece that cannot be collected is reported before the board changes. Pieces going
// to a goal are not counted, as nothing calls back for them.
void ItemsCollecter::CollectingPass()
{
    auto field = mField.lock();
    for (int y = 0; y < mHeight; ++y) {
        for (int x = 0; x < mWidth; ++x) {
            if (!mMarkedItemsToCollect[Index(x, y)]) continue;
            const int type = field->ItemType(x, y);
            const bool goal = HasGoal(type);
            // Honey and flowers without a goal leave the board uncredited rather than stop the game.
            if (Item::IsBerryWithIce(type)) {
                ++mWeedsToDestroy;
            } else if (Item::IsBerryWithoutIce(type)) {
                mItemsToVanish += goal ? 0 : 1;
            } else if (Item::IsHamster(type)) {
                mHamstersToVanish += goal ? 0 : 1;
            } else if (!Item::IsHoney(type) && !Item::IsFlower(type)) {
                UtilFunctions::FatalError("ItemsCollecter::CollectMarkedItems - marked item is cannot be collected: " + std::to_string(type));
            }
        }
    }
    bool toGoal = false;
    for (int y = 0; y < mHeight; ++y) {
        for (int x = 0; x < mWidth; ++x) {
            if (!mMarkedItemsToCollect[Index(x, y)]) continue;
            mMarkedItemsToCollect[Index(x, y)] = false;
            const int type = field->ItemType(x, y);
            // Ice is tested before the goal: an iced berry loses its ice and stays, even when a
            // goal wants its colour.
            if (Item::IsBerryWithIce(type)) {
                field->DestroyIce(x, y, Later([cell = CompactCell::At(x, y)](ItemsCollecter& c) { c.OnWeedsDestroyed(cell.x, cell.y); }));
            } else if (HasGoal(type)) {
                field->AddItemToGoal(x, y);
                toGoal = true;
            } else if (Item::IsBerryWithoutIce(type)) {
                // The ginger has to leave before the berry does, since RemoveBerry would send it
                // back to its pool uncredited.
                if (field->HasGingerGoal() && field->HasGinger(x, y)) field->ReleaseGingerToGoal(x, y);
                field->VanishBerry(x, y, Later([cell = CompactCell::At(x, y)](ItemsCollecter& c) { c.OnItemVanishComplete(cell.x, cell.y); }));
            } else if (Item::IsHamster(type)) {
                field->VanishHamster(x, y, Later([cell = CompactCell::At(x, y)](ItemsCollecter& c) { c.OnHamsterVanishComplete(cell.x, cell.y); }));
            } else if (Item::IsHoney(type) || Item::IsFlower(type)) {
                field->RemoveWithoutGoal(x, y);
            } else {
                UtilFunctions::FatalError("ItemsCollecter::CollectMarkedItems - unknown item(1): " + std::to_string(type));
            }
        }
    }
    // One sound for the whole pass, however many pieces fly.
    if (toGoal) field->PlayItemStartFlySound();
}

// Swaps the iced berry for a plain one of the same colour. Colour and ginger are read first,
// because RemoveBerry empties the cell.
void ItemsCollecter::OnWeedsDestroyed(int x, int y)
{
    auto field = mField.lock();
    const int colour = Item::GetGenericBerryType(field->ItemType(x, y));
    const bool ginger = field->HasGinger(x, y);
    field->RemoveBerry(x, y);
    field->SetNewBerry(x, y, colour, ginger);
    if (--mWeedsToDestroy < 0) UtilFunctions::FatalError("ItemsCollecter::OnWeedsDestroyed - counter is under zero");
}

void ItemsCollecter::OnItemVanishComplete(int x, int y)
{
    mField.lock()->RemoveBerry(x, y);
    if (--mItemsToVanish < 0) UtilFunctions::FatalError("ItemsCollecter::OnItemVanishComplete - counter is under zero");
}

void ItemsCollecter::OnHamsterVanishComplete(int x, int y)
{
    mField.lock()->RemoveHamster(x, y);
    if (--mHamstersToVanish < 0) UtilFunctions::FatalError("ItemsCollecter::OnHamsterVanishComplete - counter is under zero");
}

void ItemsCollecter::advanceTime(double seconds)
{
    if (!mIsActive) return;
    auto field = mField.lock();
    if (!field) return;
    if (mMatchOfFiveCollectersToComplete > 0) field->AdvanceMatchOfFiveCollecters(seconds);
    // Tested after the jars have moved: the last jar may finish in that step and run the pass,
    // which raises the other counters.
    if (mWeedsToDestroy != 0 || mItemsToVanish != 0 || mHamstersToVanish != 0 || mMatchOfFiveCollectersToComplete != 0) return;
    if (auto clock = mClock.lock()) clock->remove(this);
    field->OnComponentBecomeIdle(this);
    mIsActive = false;
    // The callback is moved out and the state settled first, so onComplete may start a new run
    // without its own callback being wiped.
    auto onComplete = std::move(mOnComplete);
    mOnComplete = nullptr;
    if (onComplete) onComplete();
}

// Abandons a run in progress without calling onComplete. The mark arrays shrink to nothing, so no
// cell may be marked or queried afterwards.
void ItemsCollecter::Delete()
{
    if (auto clock = mClock.lock()) clock->remove(this);
    mCallbacks.Advance();
    if (auto field = mField.lock(); field && mMatchOfFiveCollectersToComplete > 0) field->ReleaseMatchOfFiveCollecters();
    mMarkedItemsToCollect.clear();
    mMarkedItemsForMatchOfFive.clear();
    mMatchOfFivePivotItems.clear();
    mOnComplete = nullptr;
    mIsActive = false;
}
