#pragma once

#include <functional>

#include "GamePlay/Items/VisibleItem.h"
#include "GamePlay/LevelField/Boosters/BoosterTargeting.h"
#include "engine/anim/Animatable.h"

// Sprays one fox or mole off the board, after the can has wiggled for half a second.
class AnimalSprayBase : public IBooster, public engine::Animatable {
public:
    static constexpr double WIGGLE_RADIUS = 4;

    void Activate(Callback onComplete) override;
    void Deactivate(Callback onComplete) override;
    void Start() override { mFrame.Start(); }
    std::string Name() const override;
    void advanceTime(double seconds) override;

    void OnResize() override {}
    void OnNormalizeCoords() override {}
    void Delete() override;

    static bool IsValidItem(const VisibleItem& item) { return item.IsFox() || item.IsMole(); }
    BoosterTargeting& Frame() { return mFrame; }
    bool IsWiggling() const { return mWiggleActive; }

protected:
    std::shared_ptr<engine::DisplayObject> SpriteChildObject() const override { return mFrame.Layer(); }
    explicit AnimalSprayBase(bool mobile);

private:
    void AnimateAnimalSpray(int x, int y);
    void TakeItem(int x, int y);
    // The animal's own leaving: its spray animation, then off the board.
    void SprayAway(int x, int y, std::function<void()> onGone);

    BoosterTargeting mFrame;
    bool mWiggleActive = false;
    double mWiggleTime = 0;
    double mWiggleX = 0;
    double mWiggleY = 0;
    std::function<void()> mOnWiggleEnd;
};
