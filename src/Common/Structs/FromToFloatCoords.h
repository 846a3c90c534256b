/*
 * Groups a start and an end point in doubles; SetTo overwrites all four values, so one instance
 * can serve again.
 */
#pragma once

// Two display positions: a trajectory or an edge.
struct FromToFloatCoords {
    double xFrom = 0;
    double yFrom = 0;
    double xTo = 0;
    double yTo = 0;

    FromToFloatCoords(double xFrom_ = 0, double yFrom_ = 0, double xTo_ = 0, double yTo_ = 0)
        : xFrom(xFrom_), yFrom(yFrom_), xTo(xTo_), yTo(yTo_)
    {
    }

    void SetTo(double xFrom_, double yFrom_, double xTo_, double yTo_)
    {
        xFrom = xFrom_;
        yFrom = yFrom_;
        xTo = xTo_;
        yTo = yTo_;
    }
};
