/*
 * Declares the phone's booster HUD as one object over two parts, the button bar and the control
 * panel. It holds both through shared pointers and hands them out by reference. Both classes are
 * forward-declared here, so code that calls anything on what Panel() or ControlPanel() returns has
 * to include that part's own header.
 */
#pragma once

#include "Common/Interfaces/HUD/IBoostersHUD.h"
#include "GamePlay/HUD/HUDSpriteChild.h"

namespace MOB {

class BoosterControlPanel;
class BoostersPanel;

// The phone's boosters: the bar of buttons and, while a booster aims, Cancel and Start.
class BoostersHUD : public HUDSpriteChild<IBoostersHUD> {
public:
    BoostersHUD();

    void ShowBoostersControlPanel(std::function<void()> onComplete) override;
    void HideBoostersControlPanel(std::function<void()> onComplete) override;
    void SetCurrentActivatedBooster(const std::shared_ptr<IBooster>& booster) override;
    std::shared_ptr<IBoosterHUD> GetBoosterHUDByName(const std::string& name) const override;
    void SetTouchableState(bool touchable) override;
    void SetTouchableStatusForBoostersButOne(const std::string& name, bool touchable) override;
    void SetTouchableStatusForAllBoosters(bool touchable) override;

    void UpdateHUD() override;
    void OnResize() override;
    void OnNormalizeCoords() override;
    void PrepareForLevelShowing() override;
    void OnShowingLevel(std::function<void()> onComplete) override;
    void Delete() override;

    // These return references to the members, so copy the pointer if it has to outlive this HUD or
    // a later change of the member.
    const std::shared_ptr<BoostersPanel>& Panel() const { return mPanel; }
    const std::shared_ptr<BoosterControlPanel>& ControlPanel() const { return mControlPanel; }

private:
    std::shared_ptr<BoosterControlPanel> mControlPanel;
    std::shared_ptr<BoostersPanel> mPanel;
};

} // namespace MOB
