/*
 * Keeps one clock, currentTime_, and derives the shown frame from it. Advancing, jumping, changing
 * speed and stopping all end in showFrameAt, which swaps the texture of the underlying Image only
 * when the frame number changes. Reaching the end of the sequence either wraps or pins the clock,
 * then sends the event.
 */
#include "engine/display/FrameClip.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {
std::shared_ptr<Texture> firstOf(const std::vector<std::shared_ptr<Texture>>& textures)
{
    if (textures.empty() || !textures.front())
        throw std::invalid_argument("FrameClip: needs at least one texture");
    return textures.front();
}
} // namespace

// The base is built before textures_, so firstOf reads the list before it is moved from.
FrameClip::FrameClip(std::vector<std::shared_ptr<Texture>> textures, float fps)
    : Image(firstOf(textures)), textures_(std::move(textures)), fps_(fps)
{
    if (!(fps > 0.0f))
        throw std::invalid_argument("FrameClip: the frame rate must be positive");
    for (const auto& texture : textures_)
        if (!texture)
            throw std::invalid_argument("FrameClip: a frame has no texture");
}

void FrameClip::showFrameAt(double time)
{
    // The small bias keeps a time that is a whole number of frames on that frame.
    const int frame = std::clamp(static_cast<int>(std::floor(time * fps_ + 1e-9)), 0, numFrames() - 1);
    if (frame != currentFrame_) {
        currentFrame_ = frame;
        setTexture(textures_[static_cast<size_t>(frame)]);
    }
}

void FrameClip::setCurrentFrame(int frame)
{
    frame = std::clamp(frame, 0, numFrames() - 1);
    currentTime_ = frame / static_cast<double>(fps_);
    showFrameAt(currentTime_);
}

void FrameClip::setFps(float fps)
{
    if (!(fps > 0.0f))
        throw std::invalid_argument("FrameClip: the frame rate must be positive");
    // Rescales the time so the frame stays the same: at 12 fps, 0.5 s is frame 6; at 24 fps it
    // becomes 0.25 s, still frame 6.
    currentTime_ *= fps_ / static_cast<double>(fps);
    fps_ = fps;
    showFrameAt(currentTime_);
}

void FrameClip::play()
{
    if (isComplete())
        setCurrentFrame(0);
    playing_ = true;
}

void FrameClip::stop()
{
    playing_ = false;
    setCurrentFrame(0);
}

// Sends at most one event per call, however many loops the step covers: with a total of 1 s, going
// from 0.9 s by 2.3 s lands near 0.2 s. The clip must be owned by a shared_ptr for
// shared_from_this to work.
void FrameClip::advanceTime(double seconds)
{
    if (!playing_ || seconds <= 0.0)
        return;
    const double total = totalTime();
    if (currentTime_ >= total) {
        if (!loop_)
            return;
        currentTime_ = 0.0;
    }
    currentTime_ += seconds;
    if (currentTime_ < total - 1e-9) {
        showFrameAt(currentTime_);
        return;
    }
    if (loop_) {
        currentTime_ = std::fmod(currentTime_, total);
        // A remainder a rounding error short of the total counts as a finished loop, otherwise the
        // last frame would show again.
        if (currentTime_ > total - 1e-9)
            currentTime_ = 0.0;
        showFrameAt(currentTime_);
    } else {
        currentTime_ = total;
        showFrameAt(total);
    }
    // Listeners may drop the clip; it stays alive until they are done.
    auto self = shared_from_this();
    dispatchEventWith(Event::COMPLETE);
}

} // namespace engine
