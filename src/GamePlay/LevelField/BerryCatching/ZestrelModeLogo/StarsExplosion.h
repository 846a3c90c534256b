/*
 * Declares a reusable burst that owns its particles and advances them from a single frame step. It
 * has to be added to a parent before each run, because finishing removes it.
 */
#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/LayerSpriteChild.h"

#include <functional>
#include <memory>
#include <vector>

class FrameStep;
class Particle;

// A spiralling burst of glowing stars around the logo.
class StarsExplosion : public LayerSpriteChild, public IDeleteable {
public:
    static constexpr int PARTICLES_COUNT = 100;

    StarsExplosion();

    void Start(double radius, std::function<void()> onComplete);
    void advanceTime(double seconds);
    bool IsActive() const { return mIsActive; }
    // A reference to the live list, which Delete empties.
    const std::vector<std::shared_ptr<Particle>>& Particles() const { return mParticles; }
    void Delete() override;

protected:
    std::shared_ptr<engine::DisplayObject> SpriteChildObject() const override { return mContainer; }

private:
    void OnParticleComplete();

    std::shared_ptr<engine::DisplayObjectContainer> mContainer;
    std::vector<std::shared_ptr<Particle>> mParticles;
    std::shared_ptr<FrameStep> mStep;
    // Particles still running in this burst; zero ends it, and a value below zero is a fatal
    // error.
    int mToComplete = 0;
    std::function<void()> mOnComplete;
    bool mIsActive = false;
};
