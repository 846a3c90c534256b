#pragma once

#include "engine/display/DisplayObjectContainer.h"

#include <functional>
#include <memory>

namespace engine {
class Quad;
}
class AvatarsLayer;

// A seasonal side map over the world map: its fade through black, the flag that tells the
// game which map is played, and its friends' piles.
class LocationBase : public engine::DisplayObjectContainer {
public:
    static constexpr double FADE_TIME = 0.4;

    LocationBase();
    // Puts the main container and the black cover in place; called right after construction.
    void Build();
    void Show();
    void InstantShow();
    void Hide();
    void updateAvatars();
    virtual void Delete();
    void OnShown(std::function<void()> f) { mOnShown = std::move(f); }
    void OnHided(std::function<void()> f) { mOnHided = std::move(f); }
    bool Animating() const { return animating; }
    int sub_location_index = 0;

protected:
    void Fade(bool in);

    std::shared_ptr<engine::DisplayObjectContainer> mMain;
    std::shared_ptr<engine::Quad> black_out;
    std::shared_ptr<AvatarsLayer> mAvatars;
    bool animating = false;
    bool mDeleted = false;
    std::function<void()> mOnShown, mOnHided;
};
