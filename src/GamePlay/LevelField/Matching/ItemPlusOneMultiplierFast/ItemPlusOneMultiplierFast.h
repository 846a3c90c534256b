/*
 * Declares a pooled one-image "+1" and a controller that launches and steps many of them. A caller
 * uses AddMultiplier and gets nothing back, while the clock steps the controller, which passes the
 * time to its running effects. The single effect is no Animatable itself, so it moves only when
 * its owner calls advanceTime.
 */
#pragma once

#include <functional>
#include <memory>

#include "Common/AnimationUtils/SingleAnimation.h"
#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/Matching/FXPools/EffectsPool.h"

namespace engine {
class DisplayObjectContainer;
class Image;
class Texture;
}

// The quick "+1": one image whose scale and opacity follow a track.
class ItemPlusOneMultiplierFast : public IDeleteable {
public:
    using Callback = std::function<void(ItemPlusOneMultiplierFast&)>;
    // Factor on both track scales: at 1 a track scale of 0.8 is shown as 0.8, at 1.5 it would be
    // shown as 1.2.
    static constexpr double SCALE_MULTIPLIER = 1;

    explicit ItemPlusOneMultiplierFast(const std::shared_ptr<engine::Texture>& plusOne);

    void Start(const std::shared_ptr<engine::DisplayObjectContainer>& layer, double x, double y, double delay, Callback onComplete);
    void advanceTime(double seconds);
    bool IsActive() const { return mIsActive; }
    void Reset() {}
    const std::shared_ptr<engine::Image>& Image() const { return mImage; }
    void Delete() override;

private:
    std::shared_ptr<engine::Image> mImage;
    double mDelay = 0;
    bool mIsActive = false;
    Callback mOnComplete;
    SingleAnimation mAnimation;
};

using ItemPlusOneMultiplierFastPool = EffectsPool<ItemPlusOneMultiplierFast>;

// Starts pooled quick "+1"s that nobody waits for.
class ItemPlusOneMultiplierFastController : public engine::Animatable, public IDeleteable {
public:
    explicit ItemPlusOneMultiplierFastController(std::shared_ptr<engine::Texture> plusOne);

    void AddMultiplier(const std::shared_ptr<engine::DisplayObjectContainer>& layer, double x, double y, double delay);
    // The controller is the one object added to the clock, however many effects are running inside
    // mEffects.
    void advanceTime(double seconds) override { mEffects.advanceTime(seconds); }
    int RunningCount() const { return mEffects.RunningCount(); }
    void Reserve(int count) { mEffects.Reserve(count); }
    void Delete() override { mEffects.Delete(); }

private:
    RunningEffects<ItemPlusOneMultiplierFast> mEffects;
};
