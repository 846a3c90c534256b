/*
 * Joins the booster interface to a targeting frame that does the aiming and locking, leaving only
 * the effect on the piece to this class; the protected constructor lets subclasses choose phone or
 * web mode.
 */
#pragma once

#include "GamePlay/LevelField/Boosters/BoosterTargeting.h"

class LevelFieldMatching;

// Takes or damages the one piece it is aimed at, as a match would.
class ButterflyNetBase : public IBooster {
public:
    void Activate(Callback onComplete) override;
    void Deactivate(Callback onComplete) override;
    // The frame ignores this on the web and whenever it is not listening for picks.
    void Start() override { mFrame.Start(); }
    std::string Name() const override;

    void OnResize() override {}
    void OnNormalizeCoords() override {}
    void Delete() override;

    static bool IsValidItem(const VisibleItem& item);
    BoosterTargeting& Frame() { return mFrame; }

protected:
    std::shared_ptr<engine::DisplayObject> SpriteChildObject() const override { return mFrame.Layer(); }
    explicit ButterflyNetBase(bool mobile);

private:
    void AnimateButterflyNet(int x, int y);
    void TakeItem(int x, int y);
    void TakeBerry(int x, int y);
    void OnBerryItemWithWeedsDestroyed(int x, int y);
    void TakeLayer(int x, int y, bool fire);

    BoosterTargeting mFrame;
};
