/*
 * Holds the state of a single delayed hit, made to be used again for later ones. Infect sets a
 * record going, the clock drives it, and IsDone tells when it is free. The target is kept as
 * coordinates and not as a piece, so what gets hit is decided only when the delay has run out.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "engine/anim/Animatable.h"
#include "engine/core/CallbackSlot.h"

namespace engine {
class Clock;
}
class IMatchField;

// One pending hit of a match on one cell: it waits for its delay on the clock, then acts on
// whatever piece stands in the cell at that moment.
class InfectedItem : public engine::Animatable, public IDeleteable, public std::enable_shared_from_this<InfectedItem> {
public:
    // Of these kinds, only the four-line match and the bullet get a treatment of their own, and
    // only on berries; the rest act alike.
    static constexpr int INFECTED_BY_UNKNOWN = 0;
    static constexpr int INFECTED_BY_THREE_LINE_MATCH = 1;
    static constexpr int INFECTED_BY_FOUR_LINE_MATCH = 2;
    static constexpr int INFECTED_BY_FIVE_LINE_MATCH = 3;
    static constexpr int INFECTED_BY_G_MATCH = 4;
    static constexpr int INFECTED_BY_T_MATCH = 5;
    static constexpr int INFECTED_BY_CROSS_MATCH = 6;
    static constexpr int INFECTED_BY_BULLET = 7;

    InfectedItem(std::shared_ptr<IMatchField> field, std::shared_ptr<engine::Clock> clock);

    void Infect(int x, int y, std::function<void()> onComplete, double delay, int kind, int direction);
    void advanceTime(double seconds) override;
    // The coordinates outlast the hit, so a finished record still matches its last cell; check
    // IsDone as well to find a pending one.
    bool IsEqualTo(int x, int y) const { return mItemLevelX == x && mItemLevelY == y; }

    int ItemLevelX() const { return mItemLevelX; }
    int ItemLevelY() const { return mItemLevelY; }
    bool IsDone() const { return mIsDone; }
    double TimeDelay() const { return mTimeDelay; }
    // Changes the time still left, so it has no effect once the hit has fired.
    void TimeDelay(double delay) { mTimeDelay = delay; }
    int InfectedBy() const { return mInfectedBy; }
    void InfectedBy(int kind) { mInfectedBy = kind; }
    int InfectingWaveDirection() const { return mInfectingWaveDirection; }
    void InfectingWaveDirection(int direction) { mInfectingWaveDirection = direction; }

    void Delete() override;

private:
    // Kinds outside this set end the hit without any action.
    static bool IsReacting(int type);
    void Fire();
    // A piece's late callback must not end a later hit that reuses this record.
    std::function<void()> EndOfThisHit();
    void EndIfCurrent(std::uint32_t hit);
    void End();

    std::weak_ptr<IMatchField> mField;
    std::weak_ptr<engine::Clock> mClock;
    int mItemLevelX = -1;
    int mItemLevelY = -1;
    // Time remaining, counted down on each step and below 0 after firing.
    double mTimeDelay = 0;
    int mInfectedBy = INFECTED_BY_UNKNOWN;
    // Passed to the field only for bullet hits on berries.
    int mInfectingWaveDirection = 0;
    std::function<void()> mOnComplete;
    bool mFired = false;
    // True from the start, so a record never used counts as free and ignores the clock.
    bool mIsDone = true;
    engine::CallbackGuard<InfectedItem> mCallbacks;
};
