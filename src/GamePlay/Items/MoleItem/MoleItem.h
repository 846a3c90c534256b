/*
 * Declares the mole item as an owner of separate figures, which it switches between as the mole
 * counts, grabs, is stunned or is sprayed. The level must place the item before its counter and
 * grab target mean anything.
 */
#pragma once

#include <functional>
#include <memory>

#include "GamePlay/Items/BurrowedAnimalItem.h"

namespace engine {
class Image;
}
namespace Mole {
class VanishFX;
}
class AwakenMole;
class MoleCounter;
class MoleIdle;
class StunnedMole;

// A mole in its burrow: it counts the player's moves and at zero steals a neighbour.
class MoleItem : public BurrowedAnimalItem<MoleItem> {
public:
    using ItemCallback = std::function<void(const std::shared_ptr<VisibleItem>&)>;

    MoleItem();

    void OnItemPlacedInLevel() override;
    bool CanBeAwaken() const;
    void Stun();
    void StopStun();
    bool DecrementCounter(Callback onComplete);
    // Returns true once the grab has started; onComplete comes later. It needs CanBeAwaken() to
    // hold.
    bool WakeUp(Callback onComplete);
    void KillWithSpray(ItemCallback onComplete);

    void advanceTime(double seconds) override;
    void OnResize() override;
    void OnNormalizeCoords() override;
    void Delete() override;

    const MoleIdle& Idle() const { return *mMoleIdle; }
    const MoleCounter& Counter() const { return *mMoleCounter; }
    const StunnedMole& Stunned() const { return *mStunnedMole; }
    const AwakenMole& Awaken() const { return *mAwakenMole; }
    const std::shared_ptr<engine::Image>& Burrow() const { return mBurrowImage; }

private:
    void OnNeedToShowIdleState();

    // Shared pointers work with the forward declarations above, as the deleter is fixed where each
    // object is made.
    std::shared_ptr<MoleIdle> mMoleIdle;
    std::shared_ptr<MoleCounter> mMoleCounter;
    std::shared_ptr<AwakenMole> mAwakenMole;
    std::shared_ptr<Mole::VanishFX> mVanishFX;
    std::shared_ptr<StunnedMole> mStunnedMole;
};
