#pragma once

#include "GamePlay/HUD/Boosters/BoosterHUDBase.h"

namespace WEB {

// One booster button of the web column: in a holder, darkened while it is switched off.
class BoosterHUD : public BoosterHUDBase {
public:
    static constexpr double ON_LEVEL_START_SHOW_TIME = 0.3;

    static std::shared_ptr<BoosterHUD> Create(int number);

    void SetTouchableState(bool touchable) override;
    void SetLevelShowTransitionLine(double, double, double, double) override {}
    void OnResize() override;
    void OnNormalizeCoords() override;
    void PrepareForLevelShowing() override;
    void OnShowingLevel(std::function<void()> onComplete) override;
    void Delete() override;

    bool IsDarkened() const;

    struct Key {};
    BoosterHUD(Key, int number);

private:
    std::shared_ptr<engine::Image> mBoosetHolderImage;
    std::shared_ptr<engine::Image> mBoosterDarkLayerImage;
    double mShowingDestX = 0;
};

} // namespace WEB
