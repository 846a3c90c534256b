#pragma once

#include <vector>

#include "GamePlay/Items/VisibleItem.h"
#include "GamePlay/LevelField/Boosters/BoosterTargeting.h"

class Rake;

// Clears one colour: a rake sweeps every row that holds a berry of the picked berry's colour.
class RakeBase : public IBooster {
public:
    static constexpr int MAX_POSSIBLE_LEVEL_SIZE = 8;
    static constexpr double DIMMED_ALPHA = 0.5;

    void Activate(Callback onComplete) override;
    void Deactivate(Callback onComplete) override;
    void Start() override { mFrame.Start(); }
    std::string Name() const override;

    void OnResize() override {}
    void OnNormalizeCoords() override {}
    void Delete() override;

    static bool IsValidItem(const VisibleItem& item) { return item.IsBerry(); }
    BoosterTargeting& Frame() { return mFrame; }
    const std::vector<std::shared_ptr<Rake>>& Rakes() const { return mRakes; }

protected:
    std::shared_ptr<engine::DisplayObject> SpriteChildObject() const override { return mFrame.Layer(); }
    explicit RakeBase(bool mobile);

private:
    // Only the picked berry's colour stays at full opacity; a non-berry dims everything.
    void GlowItems(int x, int y);
    void UnglowAllItems();
    void DoClick(int x, int y);
    void OnRakeComplete();

    BoosterTargeting mFrame;
    std::vector<std::shared_ptr<Rake>> mRakes;
    int mRakesToComplete = 0;
};
