/*
 * Holds a cell and its push, set in one call so that position and force stay in step.
 */
#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Structs/IntPoint.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ItemsDisplacement/ItemDisplacementForceCalculator.h"

// One pushed cell with the offset its piece moves out by.
class ItemDisplacementData : public IDeleteable {
public:
    ItemDisplacementData() { Reset(); }

    // Marks the force as unset too. Zero would not do as a mark, because it is a normal component:
    // a purely horizontal push has a y of 0.
    void Reset() { SetItemDisplacementData(-999, -999, -999, -999); }
    void SetItemDisplacementData(int x, int y, double fx, double fy)
    {
        mItemPos.SetTo(x, y);
        mForce.x = fx;
        mForce.y = fy;
    }
    int ItemPosX() const { return mItemPos.x; }
    int ItemPosY() const { return mItemPos.y; }
    double ForceX() const { return mForce.x; }
    double ForceY() const { return mForce.y; }
    void Delete() override { Reset(); }

private:
    IntPoint mItemPos;
    DisplacementForce mForce;
};
