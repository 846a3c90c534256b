/*
 * Declares a container of floating images that a clock drives through advanceTime; the live images
 * and their ages belong to the instance, while opacity and pool size are asked of the class.
 */
#pragma once

#include "engine/anim/Animatable.h"
#include "engine/display/DisplayObjectContainer.h"

#include <memory>
#include <vector>

namespace engine {
class Image;
}

// Motes drifting over the meadow; all emitters share one pool, filled once per run.
class DustParticles : public engine::DisplayObjectContainer, public engine::Animatable {
public:
    static constexpr int MAX_MOTES = 50;
    struct Particle {
        std::shared_ptr<engine::Image> image;
        double total_time = 0, angle = 0;
    };
    DustParticles();
    void advanceTime(double seconds) override;
    void Delete();
    size_t LiveCount() const { return mLive.size(); }
    // Refers to the member itself, so a caller must not keep it beyond this object.
    const std::vector<Particle>& Live() const { return mLive; }
    static double OpacityAt(double totalTime);
    static size_t PoolSize();

private:
    void Spawn();
    std::vector<Particle> mLive;
    int mSpawned = 0;
};
