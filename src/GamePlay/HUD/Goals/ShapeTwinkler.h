/*
 * Declares the animation that brings a shape's cells to the front and calls back when they are
 * done.
 */
#pragma once

#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/HUD/Goals/ShapeToFrontSwitcher.h"
#include "engine/anim/Animatable.h"

// Lets a taken shape's pieces twinkle in front of the board.
class ShapeTwinkler : public engine::Animatable, public IDeleteable {
public:
    // Calling this while IsActive() is true is fatal. An empty onComplete is allowed.
    void TwinkleShape(ShapeData& shape, std::function<void()> onComplete);
    void advanceTime(double seconds) override;
    bool IsActive() const { return mActive; }
    void Delete() override;

private:
    ShapeToFrontSwitcher mShapeToFrontSwitcher;
    bool mActive = false;
    std::function<void()> mOnComplete;
};
