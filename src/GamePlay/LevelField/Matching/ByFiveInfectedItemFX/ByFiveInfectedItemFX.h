#pragma once

#include <functional>
#include <memory>

#include "Common/AnimationUtils/SingleAnimation.h"
#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/Matching/FXPools/EffectsPool.h"
#include "GamePlay/LevelField/Matching/ItemSableFX/ItemSableFX.h"
#include "engine/anim/Animatable.h"
#include "engine/core/CallbackSlot.h"

namespace engine {
class Clock;
class Image;
}
class BerryItem;
class InMatchItemExplosions;

// What every other plain berry of a five-line's colour shows: sables, its own marking
// pulse, a small ring and a shine.
class ByFiveInfectedItemFX : public engine::Animatable, public IDeleteable, public std::enable_shared_from_this<ByFiveInfectedItemFX> {
public:
    using Callback = std::function<void(ByFiveInfectedItemFX&)>;

    ByFiveInfectedItemFX(const std::shared_ptr<engine::Texture>& sable, const std::shared_ptr<engine::Texture>& shine,
                         std::weak_ptr<InMatchItemExplosions> explosions, std::weak_ptr<engine::DisplayObjectContainer> layer,
                         std::weak_ptr<engine::Clock> clock);

    // Only for a berry without ice: marking one in ice is fatal.
    void Start(BerryItem& berry, Callback onComplete);
    void advanceTime(double seconds) override;
    bool IsActive() const { return mIsActive; }
    void Reset() {}
    void Delete() override;

private:
    void OnPartDone(bool& flag);

    ItemSableFX mSableFX;
    bool mSableDone = false;
    bool mMarkingDone = false;
    std::shared_ptr<engine::Image> mShine;
    SingleAnimation mShineAnimation;
    bool mShineDone = false;
    bool mIsActive = false;
    Callback mOnComplete;
    std::weak_ptr<InMatchItemExplosions> mExplosions;
    std::weak_ptr<engine::DisplayObjectContainer> mLayer;
    std::weak_ptr<engine::Clock> mClock;
    // Guards the marking's callback against a later run of this effect.
    engine::CallbackGuard<ByFiveInfectedItemFX> mCallbacks;
};

using ByFiveInfectedItemFXPool = EffectsPool<ByFiveInfectedItemFX>;
