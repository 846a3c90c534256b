#pragma once

// A board cell (x the column, y the row, origin top left) or a whole-number point.
struct IntPoint {
    int x = 0;
    int y = 0;

    IntPoint(int x_ = 0, int y_ = 0) : x(x_), y(y_) {}

    void SetTo(int x_, int y_)
    {
        x = x_;
        y = y_;
    }
    bool IsEqualWith(const IntPoint& other) const { return x == other.x && y == other.y; }
};
