#pragma once

#include <memory>

#include "GamePlay/HUD/Goals/FlightsPool.h"
#include "GamePlay/HUD/Goals/GoalFlight.h"

class VisibleItem;

// One piece flying over the HUD into a goal icon along the shared dipping curve, swelling in
// its first half second whatever the flight's length.
class InFlyToGoalItem : public GoalFlight<InFlyToGoalItem, VisibleItem> {
public:
    static constexpr const char* NAME = "InFlyToGoalItem";
    static constexpr double SCALE_DOWN_TIME = 0.35;
    static constexpr double SCALE_UP_TIME = 0.45;
    static constexpr double MIN_SCALE = 0.8;

    InFlyToGoalItem() { Reset(); }
    void StartFly(const std::shared_ptr<VisibleItem>& item, double x, double y, double duration, Callback onComplete);
    const std::shared_ptr<VisibleItem>& VisibleItemInstance() const { return mPiece; }
    // The scale of every flight t seconds after its start.
    static double ScaleAt(double t);
    static double Progress(double share) { return share; }
    void Place(const engine::Point& at, double progress);
};

using InFlyToGoalItemPool = FlightsPool<InFlyToGoalItem>;
