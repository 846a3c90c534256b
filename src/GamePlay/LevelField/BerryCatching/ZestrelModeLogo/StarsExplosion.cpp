/*
 * Runs a burst from a fixed pool of particles that all share one container and one frame step.
 * Start joins the bonus clock and launches every particle with its own angle and delay;
 * advanceTime passes each step on to them. Each particle that finishes lowers a counter, and the
 * last one takes the burst off the clock and its parent, then reports.
 */
#include "GamePlay/LevelField/BerryCatching/ZestrelModeLogo/StarsExplosion.h"

#include "GamePlay/GamePlay.h"
#include "Common/Utils/FrameStep.h"
#include "Common/Utils/RandomSource.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/LevelField/BerryCatching/BonusModeContext.h"
#include "GamePlay/LevelField/BerryCatching/ZestrelModeLogo/Particle.h"
#include "engine/display/DisplayObjectContainer.h"

#include <numbers>

StarsExplosion::StarsExplosion()
    : mContainer(std::make_shared<engine::DisplayObjectContainer>())
    , mStep(std::make_shared<FrameStep>([this](double seconds) { advanceTime(seconds); }))
{
    mContainer->setTouchable(false);
    for (int i = 0; i < PARTICLES_COUNT; ++i) {
        auto particle = std::make_shared<Particle>();
        particle->AddToParent(mContainer);
        mParticles.push_back(particle);
    }
}

void StarsExplosion::Start(double radius, std::function<void()> onComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError("StarsExplosion::Start - called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    BonusModeContext::JoinClock(mStep);
    // Set before the launches so that the count covers the whole pool.
    mToComplete = PARTICLES_COUNT;
    for (int i = 0; i < PARTICLES_COUNT; ++i) {
        // The share turns index into angle and delay, which makes the spiral. Star 50 has share
        // 0.5: angle 1.1 pi plus a small jitter, delay 0.25 s. Star 99 waits 0.495 s, and the
        // whole burst takes about 1.2 s.
        const double share = static_cast<double>(i) / PARTICLES_COUNT;
        mParticles[static_cast<std::size_t>(i)]->Start(radius, share * 2.2 * std::numbers::pi + (0.5 - RandomSource::Cosmetic()) * 0.2,
                                                       1 + RandomSource::Cosmetic() * 0.4, share * 0.5,
                                                       [this]() { OnParticleComplete(); });
    }
}

void StarsExplosion::advanceTime(double seconds)
{
    // mIsActive and the size are read again on each pass because the last particle's callback can
    // end the burst, or delete it and empty the list, inside this loop.
    for (std::size_t i = 0; mIsActive && i < mParticles.size(); ++i)
        mParticles[i]->advanceTime(seconds);
}

void StarsExplosion::OnParticleComplete()
{
    --mToComplete;
    if (mToComplete < 0)
        UtilFunctions::FatalError("StarsExplosion::OnParticleComplete - counter is somehow under zero");
    if (mToComplete > 0)
        return;
    BonusModeContext::LeaveClock(mStep);
    // The burst detaches itself here, which means it needs a parent again before the next Start.
    mContainer->removeFromParent();
    mIsActive = false;
    GamePlay::TakeAndCall(mOnComplete);
}

void StarsExplosion::Delete()
{
    if (mStep) {
        mStep->Stop();
        BonusModeContext::LeaveClock(mStep);
    }
    for (const auto& particle : mParticles)
        particle->Delete();
    mParticles.clear();
    mOnComplete = nullptr;
    mContainer->removeFromParent();
    mContainer->dispose();
}
