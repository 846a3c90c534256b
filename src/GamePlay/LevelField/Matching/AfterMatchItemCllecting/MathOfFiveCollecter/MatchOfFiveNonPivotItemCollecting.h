/*
 * Declares a flight that is started with a cell and an end point, driven by advanceTime, and
 * reusable once it is inactive.
 */
#pragma once

#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "engine/anim/Animatable.h"
#include "engine/geom/Point.h"

class IMatchOfFiveField;

// One gathered berry's flight into the pivot: a random wait, then 0.5 s eased in.
class MatchOfFiveNonPivotItemCollecting : public engine::Animatable, public IDeleteable {
public:
    static constexpr double FLIGHT_TIME = 0.5;
    static constexpr double MAX_DELAY = 0.4;

    void Start(std::shared_ptr<IMatchOfFiveField> field, int fromX, int fromY, const engine::Point& end,
               std::function<void(MatchOfFiveNonPivotItemCollecting&)> onComplete);
    void advanceTime(double seconds) override;
    bool IsActive() const { return mIsActive; }
    // The cell stays readable after the flight ends, so the completion can tell which piece
    // arrived.
    int ItemX() const { return mItemX; }
    int ItemY() const { return mItemY; }
    void Delete() override;

private:
    // If the field is gone, position writes are skipped, but the timing runs on and the completion
    // still comes.
    std::weak_ptr<IMatchOfFiveField> mField;
    int mItemX = 0;
    int mItemY = 0;
    engine::Point mStart;
    engine::Point mEnd;
    // Keeps falling below zero during the flight; only its sign matters.
    double mTimeDelay = 0;
    double mTimeElapsed = 0;
    bool mIsActive = false;
    std::function<void(MatchOfFiveNonPivotItemCollecting&)> mOnComplete;
};
