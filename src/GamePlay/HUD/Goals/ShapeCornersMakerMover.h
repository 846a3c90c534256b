/*
 * Declares the flight of a shape's frame, which a clock drives through advanceTime from Move until
 * the callback.
 */
#pragma once

#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Utils/Bezier2D.h"
#include "engine/anim/Animatable.h"
#include "engine/geom/Point.h"

class ShapeCornersMaker;

// Flies a shape's frame, shrinking, along the dipping curve to the pattern display.
class ShapeCornersMakerMover : public engine::Animatable, public IDeleteable, public std::enable_shared_from_this<ShapeCornersMakerMover> {
public:
    // The scale times are in seconds from the start and don't stretch with flyTime, so a flight
    // shorter than SCALE_UP_TIME ends before the scale has settled at MIN_SCALE.
    static constexpr double SCALE_DOWN_TIME = 0.35;
    static constexpr double SCALE_UP_TIME = 0.45;
    static constexpr double MIN_SCALE = 0.2;

    ShapeCornersMakerMover();
    void Move(const std::shared_ptr<ShapeCornersMaker>& maker, double x, double y, double flyTime, std::function<void()> onComplete);
    void advanceTime(double seconds) override;
    bool IsActive() const { return mActive; }
    static double ScaleAt(double elapsed);
    void Delete() override;

private:
    Bezier2D mMoveBezier;
    engine::Point mHelperPoint;
    // Shared ownership keeps the frame alive during the flight; it is let go before the callback
    // runs.
    std::shared_ptr<ShapeCornersMaker> mMaker;
    double mFlyTime = 0;
    double mElapsed = 0;
    // Set on the tick that places the frame at its target; the next tick ends the flight.
    bool mLastFrame = false;
    bool mActive = false;
    std::function<void()> mOnComplete;
};
