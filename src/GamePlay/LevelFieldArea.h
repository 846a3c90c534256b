/*
 * Stores four margins behind getter and setter overloads of one name; values are taken as given,
 * and setting one tells nobody.
 */
#pragma once

#include "Common/Interfaces/IDeleteable.h"

// The margins around the board that the HUD keeps for itself, in stage units.
class LevelFieldArea : public IDeleteable {
public:
    double LevelFieldLeftOffset() const { return mLeft; }
    void LevelFieldLeftOffset(double value) { mLeft = value; }
    double LevelFieldRightOffset() const { return mRight; }
    void LevelFieldRightOffset(double value) { mRight = value; }
    double LevelFieldTopOffset() const { return mTop; }
    void LevelFieldTopOffset(double value) { mTop = value; }
    double LevelFieldBottomOffset() const { return mBottom; }
    void LevelFieldBottomOffset(double value) { mBottom = value; }
    void Delete() override {}

private:
    // Zero until set, which means that no space is kept on that side.
    double mLeft = 0;
    double mRight = 0;
    double mTop = 0;
    double mBottom = 0;
};
