#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Utils/Bezier2D.h"
#include "GamePlay/HUD/Goals/FlightsPool.h"
#include "engine/anim/Animatable.h"
#include "engine/geom/Point.h"

class Ginger;

// A ginger flying from its berry to the ginger counter: eased along the same dipping
// curve as pieces, three times its size on the way, shrinking to nothing at the end.
class InFlyToGoalGinger : public engine::Animatable, public IDeleteable, public std::enable_shared_from_this<InFlyToGoalGinger> {
public:
    using Callback = std::function<void(const std::shared_ptr<InFlyToGoalGinger>&)>;
    static constexpr double SCALE_UP_TIME = 0.2;
    static constexpr double SCALE_DOWN_TIME = 0.8;

    InFlyToGoalGinger();
    void Reset();
    void StartFly(const std::shared_ptr<Ginger>& ginger, double x, double y, double duration, Callback onComplete);
    void advanceTime(double seconds) override;
    const std::shared_ptr<Ginger>& GingerInstance() const { return mGinger; }
    // The eased progress and the scale at it, for a ginger that started at scale s0.
    static double Eased(double r);
    static double ScaleAt(double p, double s0);
    void Delete() override;

private:
    std::shared_ptr<Ginger> mGinger;
    Bezier2D mMoveBezier;
    engine::Point mHelperPoint;
    double mTime = 0;
    double mTimeToFly = 0;
    double mInitialScale = 0;
    bool mWasReseted = true;
    Callback mOnComplete;
};

using InFlyToGoalGingersPool = FlightsPool<InFlyToGoalGinger>;
