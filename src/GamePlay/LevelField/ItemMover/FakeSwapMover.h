/*
 * Declares a two-phase mover that holds both pieces from Do until Complete or Delete and is driven
 * by advanceTime.
 */
#pragma once

#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Structs/FromToFloatCoords.h"
#include "TouchableRequests.h"
#include "engine/anim/Animatable.h"

class VisibleItem;

// The refused swap: the two pieces start towards each other's cell and come back.
class FakeSwapMover : public engine::Animatable, public IDeleteable {
public:
    // Seconds for one way; there and back takes about 0.26.
    static constexpr double MOVE_TIME = 0.13;
    static constexpr int FORWARD_PHASE = 1;
    static constexpr int BACKWARD_PHASE = 2;

    void Do(int x1, int y1, int x2, int y2, std::function<void()> onComplete);
    bool IsActive() const { return mIsActive; }
    void advanceTime(double seconds) override;
    void Delete() override;

private:
    void Complete();

    double mTime = 0;
    int mPhase = FORWARD_PHASE;
    std::shared_ptr<VisibleItem> mFirstItem;
    std::shared_ptr<VisibleItem> mSecondItem;
    // The ends are exchanged at the turn, so during the backward phase each path leads home.
    FromToFloatCoords mFirstItemTrajectory;
    FromToFloatCoords mSecondItemTrajectory;
    bool mIsActive = false;
    // Handed on by Complete at the end of a run; Delete drops it uncalled.
    std::function<void()> mOnComplete;
    TouchableRequests::RequesterId mRequesterId = TouchableRequests::NewRequesterId();
};
