#pragma once

#include <memory>

#include "GamePlay/HUD/Goals/FlightsPool.h"
#include "GamePlay/HUD/Goals/GoalFlight.h"

class Ginger;

// A ginger flying from its berry to the ginger counter: eased along the shared dipping
// curve, three times its size on the way, shrinking to nothing at the end.
class InFlyToGoalGinger : public GoalFlight<InFlyToGoalGinger, Ginger> {
public:
    static constexpr const char* NAME = "InFlyToGoalGinger";
    static constexpr double SCALE_UP_TIME = 0.2;
    static constexpr double SCALE_DOWN_TIME = 0.8;

    InFlyToGoalGinger() { Reset(); }
    void Reset()
    {
        GoalFlight::Reset();
        mInitialScale = 0;
    }
    void StartFly(const std::shared_ptr<Ginger>& ginger, double x, double y, double duration, Callback onComplete);
    const std::shared_ptr<Ginger>& GingerInstance() const { return mPiece; }
    // The eased progress and the scale at it, for a ginger that started at scale s0.
    static double Eased(double r);
    static double ScaleAt(double p, double s0);
    static double Progress(double share) { return Eased(share); }
    void Place(const engine::Point& at, double progress);

private:
    double mInitialScale = 0;
};

using InFlyToGoalGingersPool = FlightsPool<InFlyToGoalGinger>;
