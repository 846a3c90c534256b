/*
 * Declares a pooled effect made of three owned parts, each with its own done flag. It is started
 * on a piece, receives time from the clock it joins, and can be reused once the completion has
 * been called.
 */
#pragma once

#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/Matching/FXPools/EffectsPool.h"
#include "GamePlay/LevelField/Matching/ItemDotsFX/ItemDotsFX.h"
#include "GamePlay/LevelField/Matching/ItemPlusOneMultiplier/ItemPlusOneMultiplier.h"
#include "GamePlay/LevelField/Matching/ItemSableFX/ItemSableFX.h"
#include "engine/anim/Animatable.h"

namespace engine {
class Clock;
}
class VisibleItem;

// What a berry shows when a four-line's neighbour wave raises it: sables, dots and the
// blinking "+1" together.
class ByFourInfectedItemFX : public engine::Animatable, public IDeleteable, public std::enable_shared_from_this<ByFourInfectedItemFX> {
public:
    // Used by the constructor to build the parts; the effect keeps no copy of the struct itself.
    struct Textures {
        std::shared_ptr<engine::Texture> sable;
        std::vector<std::shared_ptr<engine::Texture>> dots;
        std::shared_ptr<engine::Texture> plusOne0, plusOne1;
    };
    using Callback = std::function<void(ByFourInfectedItemFX&)>;

    ByFourInfectedItemFX(const Textures& textures, std::weak_ptr<engine::DisplayObjectContainer> layer, std::weak_ptr<engine::Clock> clock);

    // Reads the piece's position at the start and keeps no reference to it, so the piece may go
    // away meanwhile. The effect must be owned by a shared_ptr, since it hands itself to the
    // clock.
    void Start(const VisibleItem& piece, Callback onComplete);
    void advanceTime(double seconds) override;
    bool IsActive() const { return mIsActive; }
    // Empty because Start itself clears the done flags and replaces the completion.
    void Reset() {}
    void Delete() override;

private:
    // The argument must be one of the three done flags below, as the method sets it and then tests
    // them all.
    void OnPartDone(bool& flag);

    ItemSableFX mSableFX;
    bool mSableDone = false;
    ItemDotsFX mDotsFX;
    bool mDotsDone = false;
    ItemPlusOneMultiplier mPlusOne;
    bool mPlusOneDone = false;
    bool mIsActive = false;
    Callback mOnComplete;
    std::weak_ptr<engine::DisplayObjectContainer> mLayer;
    std::weak_ptr<engine::Clock> mClock;
};

using ByFourInfectedItemFXPool = EffectsPool<ByFourInfectedItemFX>;
