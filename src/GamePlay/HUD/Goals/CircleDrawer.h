#pragma once

#include <array>
#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "engine/anim/Animatable.h"
#include "engine/display/DisplayObjectContainer.h"

namespace engine {
class Image;
}

// The ring of stars that draws itself round a met goal, twinkles, then bursts and fades.
// Its owner puts it on the gameplay clock and takes it off in the completion callback.
class CircleDrawer : public engine::DisplayObjectContainer, public engine::Animatable, public IDeleteable {
public:
    // One star of the ring; nested, as the bonus mode's logo has a particle class of its own.
    struct Particle {
        std::shared_ptr<engine::Image> image;
        double startX = 0;
        double startY = 0;
        double vX = 0;
        double vY = 0;
        double time = 0;
        double rand = 0;
    };

    static constexpr int PARTICLES_COUNT = 18;
    static constexpr int CIRCLING_STEP = 1;
    static constexpr int EXPLPODE_STEP = 2;
    static constexpr double BURST_TIME = 0.15;

    // The stars join the ring once it is owned.
    static std::shared_ptr<CircleDrawer> Create();
    CircleDrawer();
    void Do(double radius, double timeToCircle, double delay, double normalSize, double initialSize, std::function<void()> onComplete);
    void advanceTime(double seconds) override;
    bool InProgress() const { return mInProgress; }
    const std::array<Particle, PARTICLES_COUNT>& Particles() const { return mParticles; }
    void Delete() override;

private:
    bool Bursting() const;

    std::array<Particle, PARTICLES_COUNT> mParticles;
    double mTimeToCircle = 0;
    double mDelay = 0;
    double mTotalTime = 0;
    double mNormalSize = 0;
    double mInitialSize = 0;
    int mCurrentStep = CIRCLING_STEP;
    bool mInProgress = false;
    bool mVelocitiesDrawn = false;
    std::function<void()> mOnComplete;
};
