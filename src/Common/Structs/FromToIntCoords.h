#pragma once

// Two board cells: the cells of a swap or a hint, the move of a piece in a reshuffle.
struct FromToIntCoords {
    int xFrom = 0;
    int yFrom = 0;
    int xTo = 0;
    int yTo = 0;

    FromToIntCoords(int xFrom_ = 0, int yFrom_ = 0, int xTo_ = 0, int yTo_ = 0)
        : xFrom(xFrom_), yFrom(yFrom_), xTo(xTo_), yTo(yTo_)
    {
    }

    void SetTo(int xFrom_, int yFrom_, int xTo_, int yTo_)
    {
        xFrom = xFrom_;
        yFrom = yFrom_;
        xTo = xTo_;
        yTo = yTo_;
    }
};
