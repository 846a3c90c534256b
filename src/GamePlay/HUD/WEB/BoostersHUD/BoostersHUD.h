#pragma once

#include "Common/Interfaces/HUD/IBoostersHUD.h"
#include "GamePlay/HUD/Boosters/BoosterButtons.h"
#include "GamePlay/HUD/HUDSpriteChild.h"
#include "engine/anim/Animatable.h"

namespace WEB {

// The web's column of four booster buttons in the side panel; the board is aimed at with
// the pointer, so there is no Cancel/Start panel.
class BoostersHUD : public HUDSpriteChild<IBoostersHUD>, public engine::Animatable, public std::enable_shared_from_this<BoostersHUD> {
public:
    static constexpr double COLUMN_X = 79;
    static constexpr double FIRST_Y = 35;
    static constexpr double STEP_Y = 29;
    static constexpr double SHOWING_DELAY_BETWEEN_BOOSTERS = 0.08;

    static std::shared_ptr<BoostersHUD> Create();

    void ShowBoostersControlPanel(std::function<void()> onComplete) override;
    void HideBoostersControlPanel(std::function<void()> onComplete) override;
    void SetCurrentActivatedBooster(const std::shared_ptr<IBooster>&) override {}
    std::shared_ptr<IBoosterHUD> GetBoosterHUDByName(const std::string& name) const override;
    // Nothing on the web switches the whole column; it follows the container's flag.
    void SetTouchableState(bool touchable) override;
    void SetTouchableStatusForBoostersButOne(const std::string& name, bool touchable) override;
    void SetTouchableStatusForAllBoosters(bool touchable) override;
    const BoosterButtons& Buttons() const { return mButtons; }

    void UpdateHUD() override { mButtons.UpdateHUD(); }
    void advanceTime(double seconds) override { mButtons.AdvanceShake(seconds); }
    void OnResize() override;
    void OnNormalizeCoords() override;
    void PrepareForLevelShowing() override;
    void OnShowingLevel(std::function<void()> onComplete) override;
    void Delete() override;

    struct Key {};
    explicit BoostersHUD(Key);

private:
    BoosterButtons mButtons{"BoostersHUD(WEB)::BoosterShakeComplete - counter is somehow under zero"};
};

} // namespace WEB
