/*
 * Takes a dot burst from the pool for each AddFX call and starts it; advanceTime moves the running
 * bursts on and puts ended ones back. The controller does not add itself to a clock, so its owner
 * has to see that advanceTime is called.
 */
#pragma once

#include <memory>
#include <vector>

#include "GamePlay/LevelField/Matching/FXPools/EffectsPool.h"
#include "GamePlay/LevelField/Matching/ItemDotsFX/ItemDotsFX.h"
#include "engine/anim/Animatable.h"

using ItemDotsFXPool = EffectsPool<ItemDotsFX>;

// Starts pooled dot bursts that nobody waits for.
class ItemDotsFXController : public engine::Animatable, public IDeleteable {
public:
    // The maker keeps the texture list, since a later AddFX may find the pool empty and need a new
    // burst.
    explicit ItemDotsFXController(std::vector<std::shared_ptr<engine::Texture>> dots)
        : mEffects([dots = std::move(dots)] { return std::make_shared<ItemDotsFX>(dots); })
    {
    }

    void AddFX(const std::shared_ptr<engine::DisplayObjectContainer>& layer, double x, double y, double delay, double timeMultiplier = 1)
    {
        mEffects.Launch().Start(layer, x, y, delay, [](ItemBurstFX&) {}, timeMultiplier);
    }
    void advanceTime(double seconds) override { mEffects.advanceTime(seconds); }
    int RunningCount() const { return mEffects.RunningCount(); }
    void Reserve(int count) { mEffects.Reserve(count); }
    void Delete() override { mEffects.Delete(); }

private:
    RunningEffects<ItemDotsFX> mEffects;
};
