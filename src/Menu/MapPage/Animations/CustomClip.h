#pragma once

#include "Menu/MapPage/Animations/CustomClipData.h"
#include "engine/anim/Animatable.h"
#include "engine/display/DisplayObjectContainer.h"

#include <memory>
#include <string>
#include <vector>

// Plays one named animation of the scenery file on the menu clock, looping, optionally
// resting a random number of ticks after each loop.
class CustomClip : public engine::DisplayObjectContainer, public engine::Animatable {
public:
    static constexpr double FRAME_TIME = 1.0 / 24.0;

    // Made through Create: the menu clock holds a handle to it.
    static std::shared_ptr<CustomClip> Create(const std::string& animationName, const nlohmann::json* file = nullptr);
    CustomClip() = default;

    void Random();
    void advanceTime(double seconds) override;
    void Delete();

    bool pause = false;
    int pause_frames = 75;
    int CurrentFrame() const { return mFrame; }
    int IdleTicks() const { return mIdle; }
    int TotalFrames() const { return mAnimation.total_frames; }
    const std::vector<std::shared_ptr<engine::DisplayObjectContainer>>& Pieces() const { return mPieces; }

private:
    void Build(const nlohmann::json& file, const std::string& name);

    Animation mAnimation;
    std::vector<std::shared_ptr<engine::DisplayObjectContainer>> mPieces;
    LayerPose mScratch;
    int mFrame = 0;
    double mAccumulated = 0;
    int mIdle = 0;
};
