/*
 * Adds the phone's counter placement and level entry to the shared booster button; Create is the
 * way to get one.
 */
#pragma once

#include "Common/Structs/FromToFloatCoords.h"
#include "GamePlay/HUD/Boosters/BoosterHUDBase.h"

namespace MOB {

// One booster button of the phone's bar.
class BoosterHUD : public BoosterHUDBase {
public:
    static constexpr double ON_LEVEL_START_SHOW_TIME = 0.5;

    static std::shared_ptr<BoosterHUD> Create(int number);

    void SetLevelShowTransitionLine(double xFrom, double yFrom, double xTo, double yTo) override;
    void OnResize() override;
    void OnNormalizeCoords() override;
    void PrepareForLevelShowing() override;
    void OnShowingLevel(std::function<void()> onComplete) override;

    // The constructor is public but asks for a Key, which marks it as not meant for direct use.
    struct Key {};
    BoosterHUD(Key, int number);

private:
    // Both ends of the entry are kept here, as preparing and showing are separate calls that each
    // need one of them.
    FromToFloatCoords mOnLevelShowTransition;
};

} // namespace MOB
