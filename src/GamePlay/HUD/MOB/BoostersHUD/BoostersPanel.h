#pragma once

#include <functional>
#include <memory>

#include "Common/Interfaces/HUD/IHUD.h"
#include "GamePlay/HUD/Boosters/BoosterButtons.h"
#include "GamePlay/HUD/HUDSpriteChild.h"
#include "engine/anim/Animatable.h"

class IBoosterHUD;

namespace MOB {

// The phone's bar of four booster buttons: a column at the right edge in landscape, a row
// at the bottom in portrait; it slides away while the control panel shows.
class BoostersPanel : public HUDSpriteChild<IHUD>, public engine::Animatable, public std::enable_shared_from_this<BoostersPanel> {
public:
    static constexpr double BOOSTERS_LANDSCAPE_GAP = 15;
    static constexpr double BOOSTERS_LANDSCAPE_ALIGN_LINE = 29;
    static constexpr double BOOSTERS_PORTRAIT_GAP = 15;
    static constexpr double BOOSTERS_PORTRAIT_ALIGN_LINE = 28;
    static constexpr double SHOWING_DELAY_BETWEEN_BOOSTERS = 0.17;

    static std::shared_ptr<BoostersPanel> Create();

    void UpdateHUD() override { mButtons.UpdateHUD(); }
    void SetTouchableState(bool touchable);
    BoosterButtons& Buttons() { return mButtons; }
    const BoosterButtons& Buttons() const { return mButtons; }
    void Show(std::function<void()> onComplete);
    void Hide(std::function<void()> onComplete);
    bool IsVisible() const { return mIsVisible; }
    void advanceTime(double seconds) override { mButtons.AdvanceShake(seconds); }

    void OnResize() override;
    void OnNormalizeCoords() override;
    void PrepareForLevelShowing() override;
    void OnShowingLevel(std::function<void()> onComplete) override;
    void Delete() override;

    struct Key {};
    explicit BoostersPanel(Key);

private:
    // Each button's resting place, in stage units.
    void LayoutButtons();
    void HiddenPosition(double& x, double& y) const;

    BoosterButtons mButtons{"BoostersPanel(MOB)::BoosterShakeComplete - counter is somehow under zero"};
    bool mIsVisible = true;
};

} // namespace MOB
