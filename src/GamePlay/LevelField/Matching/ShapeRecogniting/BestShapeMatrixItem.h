#pragma once

#include "Common/Interfaces/IDeleteable.h"

// The best shape candidate so far in a search.
class BestShapeMatrixItem : public IDeleteable {
public:
    int x = 0;
    int y = 0;
    int ShapeType = 0;
    int Priority = 0;
    int Size = 0;

    void Reset() { x = y = ShapeType = Priority = Size = 0; }
    void Update(int x_, int y_, int type, int priority, int size)
    {
        x = x_;
        y = y_;
        ShapeType = type;
        Priority = priority;
        Size = size;
    }
    // Strictly lower priority, or the same and strictly smaller: ties keep the earlier.
    bool IsWorseThan(int priority, int size) const { return Priority < priority || (Priority == priority && Size < size); }
    void Delete() override {}
};
