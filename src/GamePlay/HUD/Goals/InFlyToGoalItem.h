#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Utils/Bezier2D.h"
#include "GamePlay/HUD/Goals/FlightsPool.h"
#include "engine/anim/Animatable.h"
#include "engine/geom/Point.h"

class VisibleItem;

// One piece flying over the HUD into a goal icon: a dip below the start, then a curve to
// the target, swelling in its first half second whatever the flight's length.
class InFlyToGoalItem : public engine::Animatable, public IDeleteable, public std::enable_shared_from_this<InFlyToGoalItem> {
public:
    using Callback = std::function<void(const std::shared_ptr<InFlyToGoalItem>&)>;
    static constexpr double SCALE_DOWN_TIME = 0.35;
    static constexpr double SCALE_UP_TIME = 0.45;
    static constexpr double MIN_SCALE = 0.8;

    InFlyToGoalItem();
    void Reset();
    // From where the piece stands in its container to (x, y) of that container.
    void StartFly(const std::shared_ptr<VisibleItem>& item, double x, double y, double duration, Callback onComplete);
    void advanceTime(double seconds) override;
    const std::shared_ptr<VisibleItem>& VisibleItemInstance() const { return mVisibleItem; }
    bool WasReseted() const { return mWasReseted; }
    // The scale of every flight t seconds after its start.
    static double ScaleAt(double t);
    void Delete() override;

private:
    std::shared_ptr<VisibleItem> mVisibleItem;
    Bezier2D mMoveBezier;
    engine::Point mHelperPoint;
    double mTime = 0;
    double mTimeToFly = 0;
    bool mWasReseted = true;
    Callback mOnComplete;
};

using InFlyToGoalItemPool = FlightsPool<InFlyToGoalItem>;
