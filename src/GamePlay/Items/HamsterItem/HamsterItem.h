#pragma once

#include <functional>
#include <memory>

#include "GamePlay/Items/VisibleItem.h"

class HamsterBreath;
class HamsterGoodBye;
class HamsterSwap;
class HamsterToGoal;
class IResourceGoalHUD;

// A hamster of one berry colour: after each move it climbs past the piece above, and
// over the top edge it leaves the board, which ends the level.
class HamsterItem : public VisibleItem {
public:
    using Callback = std::function<void(const std::shared_ptr<HamsterItem>&)>;

    explicit HamsterItem(int type);

    bool WakeUp(Callback onComplete);
    void GoToGoal(const std::shared_ptr<IResourceGoalHUD>& goal, Callback onComplete);
    void Vanish(Callback onComplete);
    void StartBreathing();
    bool IsGone() const { return mIsGone; }
    bool IsActive() const { return mIsActive; }

    void advanceTime(double seconds) override;
    void Reset() override;
    void Delete() override;

    const HamsterBreath& Breath() const { return *mHamsterBreath; }
    const HamsterGoodBye& GoodBye() const { return *mHamsterGoodBye; }
    const HamsterToGoal& ToGoal() const { return *mHamsterToGoal; }

private:
    void LeaveBoard();
    void CallOnComplete();
    std::shared_ptr<HamsterItem> Self() { return std::static_pointer_cast<HamsterItem>(shared_from_this()); }

    std::shared_ptr<HamsterBreath> mHamsterBreath;
    std::shared_ptr<HamsterSwap> mHamsterSwap;
    std::shared_ptr<HamsterToGoal> mHamsterToGoal;
    std::shared_ptr<HamsterGoodBye> mHamsterGoodBye;
    bool mIsGone = false;
    bool mIsActive = false;
    Callback mOnComplete;
};
