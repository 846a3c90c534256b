/*
 * Runs one ring of stars through two steps driven by advanceTime: the stars appear one after
 * another round a circle, then fly outward and fade. Do sets the start state and the timings.
 * advanceTime adds up the time, switches steps and calls the completion callback when the fade is
 * over. Between runs mInProgress is false and advanceTime returns at once, so the ring may stay on
 * a clock while idle.
 */
#include "GamePlay/HUD/Goals/CircleDrawer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Common/Utils/ImageRoutines.h"
#include "Common/Utils/RandomSource.h"
#include "GamePlay/HUD/Goals/GoalsShared.h"
#include "engine/display/Image.h"
#include "engine/render/BlendMode.h"

CircleDrawer::CircleDrawer()
{
    setTouchable(false);
    setBlendMode(engine::BlendMode::ADD);
    setVisible(false);
    const auto star = GoalsShared::FXTexture("star01");
    for (int i = 0; i < PARTICLES_COUNT; ++i) {
        auto& particle = mParticles[static_cast<size_t>(i)];
        // Eighteen stars at 20 degrees apart close the circle. The start values are a unit vector,
        // which Do scales by the radius.
        const double angle = i * 20.0 * std::numbers::pi / 180.0;
        particle.image = ImageRoutines::NewDefaultImage(star);
        particle.startX = std::cos(angle);
        particle.startY = std::sin(angle);
    }
}

// The constructor makes the images but doesn't attach them, so a ring that is to be seen must come
// from here.
std::shared_ptr<CircleDrawer> CircleDrawer::Create()
{
    auto ring = std::make_shared<CircleDrawer>();
    for (auto& particle : ring->mParticles) ring->addChild(particle.image);
    return ring;
}

void CircleDrawer::Do(double radius, double timeToCircle, double delay, double normalSize, double initialSize, std::function<void()> onComplete)
{
    // A start during a run is not queued: the running ring keeps its timings and its own callback,
    // and the new callback is answered at once so that its caller isn't left waiting.
    if (mInProgress) {
        if (onComplete) onComplete();
        return;
    }
    setVisible(true);
    // Drawn once, at the first start: a level's rings then leave the refills' draws alone.
    if (!mVelocitiesDrawn) {
        for (auto& particle : mParticles) {
            particle.vX = (particle.startX + 0.3 * RandomSource::Cosmetic()) * 10;
            particle.vY = (particle.startY + 0.3 * RandomSource::Cosmetic()) * 10;
        }
        mVelocitiesDrawn = true;
    }
    for (auto& particle : mParticles) {
        auto& image = *particle.image;
        image.setX(static_cast<float>(particle.startX * radius + RandomSource::Cosmetic()));
        image.setY(static_cast<float>(particle.startY * radius + RandomSource::Cosmetic()));
        image.setRotation(static_cast<float>(RandomSource::Cosmetic()));
        image.setWidth(static_cast<float>(initialSize));
        image.setHeight(static_cast<float>(initialSize));
        // The stars start hidden. advanceTime reveals them in index order, and a star's own time
        // stands still until then.
        image.setVisible(false);
        image.setAlpha(1);
        particle.time = 0;
        particle.rand = RandomSource::Cosmetic();
    }
    mTimeToCircle = timeToCircle;
    mDelay = delay;
    mNormalSize = normalSize;
    mInitialSize = initialSize;
    mTotalTime = 0;
    mCurrentStep = CIRCLING_STEP;
    mOnComplete = std::move(onComplete);
    mInProgress = true;
}

// With a circling time of 0.5 and a delay of 0.3, the burst starts at 0.8 and is over once the
// total passes 0.95.
bool CircleDrawer::Bursting() const { return mCurrentStep == EXPLPODE_STEP && mTotalTime - mTimeToCircle >= mDelay; }

void CircleDrawer::advanceTime(double seconds)
{
    if (!mInProgress) return;
    mTotalTime += seconds;
    if (mCurrentStep == CIRCLING_STEP) {
        // A circling time of zero counts as a finished circle, which also avoids the division.
        const double f = mTimeToCircle > 0 ? mTotalTime / mTimeToCircle : 1;
        // Halfway round, 9 of the 18 stars show; at a twentieth of the time 0.9 rounds down to
        // none.
        const int shown = f >= 1 ? PARTICLES_COUNT : static_cast<int>(std::floor(PARTICLES_COUNT * f));
        for (int i = 0; i < shown; ++i) mParticles[static_cast<size_t>(i)].image->setVisible(true);
        // The step changes before Bursting is asked, so with no delay the burst begins in this
        // same call.
        if (f >= 1) mCurrentStep = EXPLPODE_STEP;
    }
    const bool bursting = Bursting();
    for (auto& particle : mParticles) {
        auto& image = *particle.image;
        if (!image.visible()) continue;
        particle.time += seconds;
        // Twinkles between 0.4 and 1, with rand shifting the phase from star to star. During the
        // burst the fade below sets the alpha instead.
        if (!bursting) image.setAlpha(static_cast<float>(0.4 + 0.6 * std::abs(std::sin(8 * particle.time + 2 * particle.rand))));
        // The current width is the state here: from 40 towards a normal size of 20 it goes 28,
        // then 20, because 19.6 is held at the floor.
        const float size = static_cast<float>(std::max(0.7 * image.width(), mNormalSize));
        image.setWidth(size);
        image.setHeight(size);
    }
    if (!bursting) return;
    const double k = (mTotalTime - mTimeToCircle - mDelay) / BURST_TIME;
    for (auto& particle : mParticles) {
        auto& image = *particle.image;
        // Movement goes by calls, not by seconds: a speed of 10 moves the star 10, then 4, then
        // 1.6.
        image.setX(static_cast<float>(image.x() + particle.vX));
        image.setY(static_cast<float>(image.y() + particle.vY));
        particle.vX *= 0.4;
        particle.vY *= 0.4;
        image.setAlpha(k > 1 ? 0.0f : static_cast<float>(1 - k * k * k));
    }
    if (k <= 1) return;
    setVisible(false);
    // Moved out before the call, so a Delete from inside the callback can't destroy the function
    // while it runs.
    auto done = std::move(mOnComplete);
    mOnComplete = nullptr;
    if (done) done();
    mInProgress = false;
}

// A pending callback is dropped without being called. The images are gone afterwards, so Do must
// not be called again.
void CircleDrawer::Delete()
{
    mOnComplete = nullptr;
    mInProgress = false;
    removeFromParent();
    removeChildren(true);
    for (auto& particle : mParticles) particle.image.reset();
}
