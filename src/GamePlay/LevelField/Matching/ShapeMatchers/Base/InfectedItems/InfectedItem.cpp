/*
 * Carries out one delayed hit on a cell. Infect fills the record and joins the clock, advanceTime
 * counts the delay down and calls Fire once, and Fire picks the action by the piece found there.
 * End leaves the clock and reports completion, either at once or when the piece's callback
 * arrives. Since records are reused, callbacks carry the number of the hit they belong to.
 */
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/InfectedItems/InfectedItem.h"

#include "Common/Items/Item.h"
#include "Common/Structs/CompactCell.h"
#include "GamePlay/LevelField/Matching/IMatchField.h"
#include "engine/anim/Clock.h"

InfectedItem::InfectedItem(std::shared_ptr<IMatchField> field, std::shared_ptr<engine::Clock> clock) : mField(field), mClock(clock) {}

// Even a delay of 0 fires on the next clock step and not inside this call. Reusing a record that
// is still pending replaces its onComplete uncalled.
void InfectedItem::Infect(int x, int y, std::function<void()> onComplete, double delay, int kind, int direction)
{
    mItemLevelX = x;
    mItemLevelY = y;
    mOnComplete = std::move(onComplete);
    mTimeDelay = delay;
    mInfectedBy = kind;
    mInfectingWaveDirection = direction;
    mFired = false;
    mIsDone = false;
    // Begins a new round, so that callbacks of the previous hit cannot end this one.
    mCallbacks.Advance();
    if (auto clock = mClock.lock()) clock->add(shared_from_this());
}

bool InfectedItem::IsReacting(int type)
{
    return Item::IsBerry(type) || Item::IsWall(type) || Item::IsFire(type) || Item::IsThorn(type) || Item::IsMole(type) || Item::IsFox(type) ||
           Item::IsFlower(type);
}

void InfectedItem::advanceTime(double seconds)
{
    if (mIsDone) return;
    auto field = mField.lock();
    if (!field) return;
    mTimeDelay -= seconds;
    // Checked on every step, also after firing: if the piece has gone or changed to a kind that
    // does not react, the hit ends here without waiting for a callback.
    if (!IsReacting(field->ItemType(mItemLevelX, mItemLevelY))) {
        End();
        return;
    }
    // With a delay of 0.1 and steps of 0.04 the rest is 0.06, 0.02, then -0.02, so the third step
    // fires. mFired keeps later steps from firing again while the piece's callback is awaited.
    if (mTimeDelay <= 0 && !mFired) {
        mFired = true;
        Fire();
    }
}

std::function<void()> InfectedItem::EndOfThisHit()
{
    return mCallbacks.Make(weak_from_this(), [](InfectedItem& item) {
        if (!item.mIsDone) item.End();
    });
}

void InfectedItem::Fire()
{
    auto field = mField.lock();
    const int x = mItemLevelX, y = mItemLevelY;
    const int type = field->ItemType(x, y);
    auto end = EndOfThisHit();
    if (Item::IsBerryWithoutIce(type)) {
        const bool allowed = field->IsMultiplyAllowed(type);
        // A bullet hit is passed on even when multiplying is not allowed, with the flag telling
        // the field which it is. The other kinds end at once in that case.
        if (mInfectedBy == INFECTED_BY_BULLET) {
            field->JamVisuallyMultiply(x, y, mInfectingWaveDirection, allowed, end);
        } else if (!allowed) {
            end();
        } else if (mInfectedBy == INFECTED_BY_FOUR_LINE_MATCH) {
            field->IncMultiplierTextureAndData(x, y);
            field->StartByFourInfectedFX(x, y, end);
        } else {
            field->IncMultiplierTextureAndData(x, y);
            field->AddFastPlusOne(x, y);
            end();
        }
        return;
    }
    // The board's part of a piece's callback holds whatever became of this hit since; only
    // the hit's end waits for the hit to be still the current one.
    const auto cell = CompactCell::At(x, y);
    if (Item::IsWall(type) || Item::IsFlower(type) || Item::IsFire(type)) {
        // No layer is left to take, so no callback would be due; the hit ends directly.
        if (field->LayersCount(x, y) <= 0) {
            end();
            return;
        }
        if (Item::IsFire(type)) {
            field->ExtinguishTopMostLayer(x, y, mCallbacks.MakeForAnyRound(weak_from_this(), [cell](InfectedItem& item, std::uint32_t hit, bool last) {
                auto f = item.mField.lock();
                // Each hit takes one layer; the fire itself is removed only when the callback says
                // that layer was the last.
                if (f && last) {
                    f->FireExtinguished();
                    f->RemoveFire(cell.x, cell.y);
                }
                item.EndIfCurrent(hit);
            }));
            return;
        }
        if (Item::IsWall(type)) {
            field->DestroyTopMostLayer(x, y, mCallbacks.MakeForAnyRound(weak_from_this(), [cell](InfectedItem& item, std::uint32_t hit, bool last) {
                auto f = item.mField.lock();
                if (f && last) f->RemoveWall(cell.x, cell.y);
                item.EndIfCurrent(hit);
            }));
            return;
        }
        field->DestroyTopMostLayer(x, y, mCallbacks.MakeForAnyRound(weak_from_this(), [cell](InfectedItem& item, std::uint32_t hit, bool last) {
            auto f = item.mField.lock();
            // A flower that loses its last layer is marked for collecting, where a wall or fire is
            // removed.
            if (f && last) f->MarkItemForCollecting(cell.x, cell.y);
            item.EndIfCurrent(hit);
        }));
        return;
    }
    if (Item::IsThorn(type)) {
        // Another hit is already destroying this thorn; going on would remove and count it twice.
        if (field->IsThornInDestroying(x, y)) {
            end();
            return;
        }
        field->DestroyThorn(x, y, mCallbacks.MakeForAnyRound(weak_from_this(), [cell](InfectedItem& item, std::uint32_t hit) {
            if (auto f = item.mField.lock()) {
                f->RemoveThorn(cell.x, cell.y);
                f->IncDestroyedThornsFromLastMatch();
            }
            item.EndIfCurrent(hit);
        }));
        return;
    }
    // A stun is not waited for. A piece that matched no branch above also ends here, unchanged.
    if (Item::IsFox(type) || Item::IsMole(type)) field->Stun(x, y);
    end();
}

void InfectedItem::EndIfCurrent(std::uint32_t hit)
{
    // If hit 4 calls back after the record was reused as hit 5, the numbers differ and hit 5 goes
    // on.
    if (hit == mCallbacks.Generation() && !mIsDone) End();
}

void InfectedItem::End()
{
    mIsDone = true;
    if (auto clock = mClock.lock()) clock->remove(this);
    // Taken out first, so onComplete may call Infect on this same record.
    auto onComplete = std::move(mOnComplete);
    mOnComplete = nullptr;
    if (onComplete) onComplete();
}

void InfectedItem::Delete()
{
    if (auto clock = mClock.lock()) clock->remove(this);
    mOnComplete = nullptr;
    // Marking the record done keeps callbacks still on their way from ending it again.
    mIsDone = true;
}
