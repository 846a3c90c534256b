/*
 * Interface of a single booster button: HUD behaviour and position, plus its name, size, touch
 * state, shake and notices about its booster.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Common/Interfaces/HUD/IHUD.h"
#include "Common/Interfaces/IPositionable.h"

// A forward declaration is enough, as boosters appear here only behind shared_ptr references.
class IBooster;

// One booster button.
class IBoosterHUD : public IHUD, public IPositionable {
public:
    virtual std::string BosoterName() const = 0;
    virtual void SetTouchableState(bool touchable) = 0;
    virtual double Width() const = 0;
    virtual double Height() const = 0;
    // Takes both ends of the show-in path, start point first.
    virtual void SetLevelShowTransitionLine(double xFrom, double yFrom, double xTo, double yTo) = 0;
    virtual void OnBoosterComplete(const std::shared_ptr<IBooster>& booster) = 0;
    virtual void OnBoosterDeactivated(const std::shared_ptr<IBooster>& booster) = 0;
    virtual bool IsEnabled() const = 0;
    virtual bool CanBeShakedNow() const = 0;
    virtual void ShakeBooster(std::function<void()> onComplete) = 0;
};
