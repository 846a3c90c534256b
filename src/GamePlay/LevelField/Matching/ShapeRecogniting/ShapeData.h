#pragma once

#include "Common/DataStructures/IntCoordsVector.h"
#include "Common/Interfaces/IDeleteable.h"

// One recognised shape: its oriented type and its cells, the anchor first (cell 2 is the
// middle of a line of five).
class ShapeData : public IDeleteable {
public:
    // Room for `capacity` cells: the board's cell count, so no shape outgrows it.
    explicit ShapeData(int capacity) : mCells(capacity) {}

    // 0 after Reset: no shape.
    int ShapeType() const { return mShapeType; }
    void ShapeType(int type) { mShapeType = type; }
    int Size() const { return mCells.Size(); }
    IntCoordsVector& GetIntCoordsVectorInstance() { return mCells; }
    void Reset()
    {
        mShapeType = 0;
        mCells.Clear();
    }
    void Delete() override { mCells.Delete(); }

private:
    int mShapeType = 0;
    IntCoordsVector mCells;
};
