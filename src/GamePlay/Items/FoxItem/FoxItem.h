#pragma once

#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPlacementUpdater.h"
#include "GamePlay/Items/BurrowedAnimalItem.h"

namespace Fox {
class VanishFX;
}
class AwakenFox;
class FoxCounter;
class FoxDirectionArrow;
class FoxSneeze;
class StunnedFox;

// The fox in its burrow: it counts the player's moves and, at zero, turns the pieces of its
// eight neighbour cells one step around itself. A match hit stuns it; the spray removes it.
class FoxItem : public BurrowedAnimalItem<FoxItem> {
public:
    using RemovedCallback = std::function<void(const std::shared_ptr<VisibleItem>&)>;

    FoxItem();

    void OnItemPlacedInLevel() override;
    bool CanBeAwaken() const;
    void Stun();
    void StopStun();
    // False, with no callback, while stunned.
    bool DecrementCounter(Callback onComplete);
    // False, with no callback, unless the counter is at zero and a neighbour can be turned.
    bool WakeUp(Callback onComplete);
    void KillWithSpray(RemovedCallback onComplete);

    const std::shared_ptr<FoxSneeze>& FoxSneezeInstance() const { return mFoxSneeze; }
    const std::shared_ptr<StunnedFox>& StunnedFoxInstance() const { return mStunnedFox; }
    const std::shared_ptr<AwakenFox>& AwakenFoxInstance() const { return mAwakenFox; }
    const std::shared_ptr<FoxCounter>& FoxCounterInstance() const { return mFoxCounter; }
    const std::shared_ptr<FoxDirectionArrow>& FoxDirectionArrowInstance() const { return mFoxDirectionArrow; }
    bool IsBurrowShown() const;

    void advanceTime(double seconds) override;
    void OnResize() override;
    void OnNormalizeCoords() override;
    void Delete() override;

private:
    void ShowIdleState();
    std::shared_ptr<FoxItem> Self();

    std::shared_ptr<FoxSneeze> mFoxSneeze;
    std::shared_ptr<StunnedFox> mStunnedFox;
    std::shared_ptr<AwakenFox> mAwakenFox;
    std::shared_ptr<FoxCounter> mFoxCounter;
    std::shared_ptr<FoxDirectionArrow> mFoxDirectionArrow;
    std::shared_ptr<Fox::VanishFX> mVanishFX;
};
