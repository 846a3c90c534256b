#pragma once

#include "engine/display/DisplayObjectContainer.h"
#include "engine/anim/Animatable.h"

#include <memory>
#include <vector>

namespace engine {
class Image;
}

// The player's framed picture that walks from pin to pin after a win.
class MovingAvatar : public engine::DisplayObjectContainer {
public:
    static std::shared_ptr<MovingAvatar> Create();
    MovingAvatar() = default;
    void setAvatar();
    void Hide() { setVisible(false); }
    void Delete();

private:
    void Build();
    std::shared_ptr<engine::Image> mPlaceholder, mFrame;
};

// The twinkling trail a walking avatar leaves: sparkles born where the avatar is, fading
// and shrinking in place. Pooled, one container, additive.
class AvatarFXController : public engine::DisplayObjectContainer, public engine::Animatable {
public:
    struct Particle {
        std::shared_ptr<engine::Image> ImageInstance;
        double alpha = 0, time = 0, MaxScale = 0.7, DieSpeed = 0;
    };
    explicit AvatarFXController(std::weak_ptr<MovingAvatar> avatar);
    void advanceTime(double seconds) override;
    void Start() { mEnabled = true; }
    void Stop() { mEnabled = false; }
    bool Enabled() const { return mEnabled; }
    size_t LiveCount() const { return mLive.size(); }
    size_t PoolCount() const { return mPool.size(); }
    const std::vector<Particle>& Live() const { return mLive; }
    void Delete();

private:
    std::weak_ptr<MovingAvatar> mAvatar;
    bool mEnabled = false;
    std::vector<Particle> mPool, mLive;
};
