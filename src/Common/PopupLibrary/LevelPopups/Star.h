#pragma once

#include "engine/display/DisplayObjectContainer.h"

#include <memory>

namespace engine {
class Image;
}

// An empty and a full star, with the state of the star animations the level popups run;
// the inner transform leaves the star's own rotation and scale free for those.
class Star : public engine::DisplayObjectContainer {
public:
    Star();
    void Build();

    void enabled(bool value);
    bool enabled() const;
    void inner_rotation(float radians);
    void inner_scale(float scale);
    void flip();
    void Reset();
    // One frame of the shake: 0.25 s, its amplitude fading from 10° to 0.
    void StepShake(double dt);

    bool IsAppearing = false;
    bool Exploded = false;
    bool AnimateSparkles = false;
    bool AnimateShaking = false;
    bool AnimateScale = false;
    double ShakingTime = 0;
    double ShakingAngle = 0;
    double ShakingIdle = 0;

private:
    std::shared_ptr<engine::DisplayObjectContainer> mInner;
    std::shared_ptr<engine::Image> mDisabled;
    std::shared_ptr<engine::Image> mActive;
};
