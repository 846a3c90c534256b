#pragma once

#include "engine/input/Touch.h"
#include "engine/input/TouchEvent.h"

#include <cmath>

// Tells a tap on a map element from a drag of the map: only the layer's movement since the
// press counts, not the finger's. More than 50 units at a move voids the press; at the
// release the layer must lie less than 50 units from where it was.
class MapTapGuard {
public:
    static constexpr double TAP_DISTANCE = 50;

    void Press(double layerX, double layerY)
    {
        mX = layerX;
        mY = layerY;
        mVoid = false;
    }
    // True when this move voided the press.
    bool Move(double layerX, double layerY)
    {
        if (mVoid || Distance(layerX, layerY) <= TAP_DISTANCE)
            return false;
        mVoid = true;
        return true;
    }
    bool Voided() const { return mVoid; }
    bool Taps(double layerX, double layerY) const { return Distance(layerX, layerY) < TAP_DISTANCE; }

    // The touches of an event that are fingers or buttons down, not a hovering pointer, and
    // the phase of the last of them (Hover when there is none).
    static int Fingers(const engine::TouchEvent& event, engine::TouchPhase& phase)
    {
        int count = 0;
        phase = engine::TouchPhase::Hover;
        for (const auto& touch : event.allTouches())
            if (touch->phase() != engine::TouchPhase::Hover) {
                ++count;
                phase = touch->phase();
            }
        return count;
    }

private:
    double Distance(double x, double y) const { return std::hypot(x - mX, y - mY); }
    double mX = 0, mY = 0;
    bool mVoid = false;
};
