/*
 * Interface of the bar that holds the booster buttons: it shows and hides a control panel with
 * completion callbacks, looks up buttons by name and switches their touch state.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Common/Interfaces/HUD/IHUD.h"

class IBooster;
class IBoosterHUD;

// The booster bar.
class IBoostersHUD : public IHUD {
public:
    virtual void ShowBoostersControlPanel(std::function<void()> onComplete) = 0;
    virtual void HideBoostersControlPanel(std::function<void()> onComplete) = 0;
    virtual void SetCurrentActivatedBooster(const std::shared_ptr<IBooster>& booster) = 0;
    // The first button of that name in bar order, or null.
    virtual std::shared_ptr<IBoosterHUD> GetBoosterHUDByName(const std::string& name) const = 0;
    virtual void SetTouchableState(bool touchable) = 0;
    // The name picks the button left out; the flag is meant for the others.
    virtual void SetTouchableStatusForBoostersButOne(const std::string& name, bool touchable) = 0;
    virtual void SetTouchableStatusForAllBoosters(bool touchable) = 0;
};
