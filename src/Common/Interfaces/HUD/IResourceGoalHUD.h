#pragma once

#include <functional>
#include <memory>

#include "Common/Interfaces/HUD/IHUD.h"

namespace engine {
struct Point;
struct Rectangle;
}
class VisibleItem;

// One resource goal slot.
class IResourceGoalHUD : public IHUD {
public:
    // Credits the level's goal at once and flies the piece in; the caller then takes it
    // off the board without returning it to the pool.
    virtual void AddItem(const std::shared_ptr<VisibleItem>& item) = 0;
    virtual bool ItemsIsNeeded(int itemType) const = 0;
    virtual void AddInstantCollected(int count) = 0;
    virtual void StartDoneAnimating(std::function<void()> onComplete) = 0;
    // True, keeping the callback, while the slot has work in flight; else false, never calling it.
    virtual bool CallWhenBecomeComplete(std::function<void()> onComplete) = 0;
    virtual void X(double value) = 0;
    virtual double X() const = 0;
    virtual void Y(double value) = 0;
    virtual double Y() const = 0;
    virtual double Width() const = 0;
    virtual double Height() const = 0;
    virtual void SetLevelShowTransitionLine(double xFrom, double yFrom, double xTo, double yTo) = 0;
    virtual void GetGlobalBoundingRect(engine::Rectangle& out) const = 0;
    virtual void GetItemsGlobalTargetPoint(engine::Point& out) const = 0;
};
