#pragma once

#include "engine/anim/Animatable.h"
#include "engine/display/Image.h"

#include <memory>
#include <vector>

namespace engine {

class Texture;

// An image that shows a sequence of textures at a frame rate while a clock advances it.
// Frames are assumed to share one size (an atlas sequence with a common frame). When the
// last frame has shown for its time the clip sends "complete": a looping clip then starts
// over, a clip without loop stays on its last frame.
class FrameClip : public Image, public Animatable {
public:
    // Throws std::invalid_argument for an empty list or a frame rate that is not positive.
    FrameClip(std::vector<std::shared_ptr<Texture>> textures, float fps = 12.0f);
    static std::shared_ptr<FrameClip> create(std::vector<std::shared_ptr<Texture>> textures, float fps = 12.0f)
    {
        return std::make_shared<FrameClip>(std::move(textures), fps);
    }

    int numFrames() const { return static_cast<int>(textures_.size()); }
    int currentFrame() const { return currentFrame_; }
    // Jumps to a frame (clamped to the range); the clip's time moves to that frame's start.
    void setCurrentFrame(int frame);

    float fps() const { return fps_; }
    // Changes the speed; the clip stays where it is within its frames.
    void setFps(float fps);
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }

    // Plays on from where it is (from the start if a clip without loop had completed).
    void play();
    // Keeps the current frame.
    void pause() { playing_ = false; }
    // Pauses and goes back to the first frame.
    void stop();
    bool isPlaying() const { return playing_; }
    // A clip without loop that has shown its last frame for its whole time.
    bool isComplete() const { return !loop_ && currentTime_ >= totalTime(); }

    double totalTime() const { return numFrames() / static_cast<double>(fps_); }
    double currentTime() const { return currentTime_; }

    void advanceTime(double seconds) override;

private:
    void showFrameAt(double time);

    std::vector<std::shared_ptr<Texture>> textures_;
    float fps_;
    bool loop_ = true;
    bool playing_ = true;
    double currentTime_ = 0.0;
    int currentFrame_ = 0;
};

} // namespace engine
