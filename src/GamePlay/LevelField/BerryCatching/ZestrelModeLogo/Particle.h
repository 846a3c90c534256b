/*
 * Declares a star that its owner starts and advances by hand; it sits idle between runs, and a
 * second Start during a run is a fatal error.
 */
#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/LayerSpriteChild.h"

#include <functional>
#include <memory>

namespace engine {
class Image;
}

// One glowing star of the logo's burst: a straight flight out of the middle, then it shrinks.
class Particle : public LayerSpriteChild, public IDeleteable {
public:
    // The scale held through the flight, picked by platform; the shrink starts from it.
    static constexpr double INITIAL_MOB_SCALE = 0.8;
    static constexpr double INITIAL_WEB_SCALE = 1.1;

    Particle();

    // The angle is in radians and the delay in seconds; spread multiplies the end distance only.
    void Start(double radius, double angle, double spread, double delay, std::function<void()> onComplete);
    void advanceTime(double seconds);
    bool IsActive() const { return mIsActive; }
    const std::shared_ptr<engine::Image>& Image() const { return mImage; }
    void Delete() override;

protected:
    std::shared_ptr<engine::DisplayObject> SpriteChildObject() const override;

private:
    std::shared_ptr<engine::Image> mImage;
    // mElapsed starts to grow only when mDelay has run down to zero.
    double mDelay = 0, mElapsed = 0;
    double mStartX = 0, mStartY = 0, mEndX = 0, mEndY = 0, mRotationForce = 0;
    std::function<void()> mOnComplete;
    bool mIsActive = false;
};
