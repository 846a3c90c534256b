/*
 * Declares a point that picks its look when constructed, is started on a layer and then twinkles
 * as time is fed to it from outside. Its owner must call Delete to take the image off the layer.
 */
#pragma once

#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "engine/anim/Animatable.h"

namespace engine {
class DisplayObjectContainer;
class Image;
}

// One twinkling point of a lesson's outline; its controller advances it.
class Sparkle : public IDeleteable, public engine::Animatable {
public:
    Sparkle();

    // The position is in the layer's own coordinates.
    void Start(const std::shared_ptr<engine::DisplayObjectContainer>& layer, double x, double y);
    void advanceTime(double seconds) override;
    void Delete() override;

    bool IsActive() const { return mIsActive; }
    bool IsLarge() const { return mLarge; }
    double Speed() const { return mSpeed; }
    // Null once Delete has run.
    const std::shared_ptr<engine::Image>& SparkleImage() const { return mImage; }

private:
    std::shared_ptr<engine::Image> mImage;
    // Multiplies the elapsed time inside the sine: 5 to 7 for large points, 8 to 11 for small
    // ones.
    double mSpeed = 0;
    // Starts at a random value up to 10, so it is the phase as well as the time.
    double mElapsed = 0;
    bool mLarge = false;
    bool mIsActive = false;
};
