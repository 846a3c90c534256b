#pragma once

#include "engine/audio/Sound.h"
#include "engine/audio/SoundChannel.h"
#include "engine/core/MainThreadPoll.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Lifecycle;

// Plays sounds on a fixed number of mixer channels (SDL_mixer). Completion callbacks are
// handed out from poll() on the main thread, never from the audio thread.
class AudioMixer : public Pollable, public std::enable_shared_from_this<AudioMixer> {
public:
    static constexpr int DEFAULT_CHANNELS = 32;

    // The one mixer, never null; opens the audio device on first use. Without a usable
    // device it plays on SDL's silent driver (silent() is true); when even that fails it
    // stays closed (isOpen() is false) and play() hands out nothing.
    static std::shared_ptr<AudioMixer> instance();
    bool isOpen() const { return frequency_ != 0; }
    bool silent() const { return silent_; }

    ~AudioMixer() override;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Plays from startSeconds; loops is how many times it plays in all (0 and 1 both mean
    // once). onComplete runs when it ends by itself. Empty when no channel is free.
    std::shared_ptr<SoundChannel> play(const std::shared_ptr<Sound>& sound, double startSeconds = 0,
                                       int loops = 0, double volume = 1.0,
                                       std::function<void()> onComplete = {});
    void stopAll(); // no completion callbacks run

    // Stops playing only while deactivated; sounds started meanwhile wait as well.
    void deactivate();
    void activate();
    bool active() const { return active_; }
    // Deactivates and activates with the program's lifecycle events (until the mixer or
    // the lifecycle goes); following another lifecycle replaces the first.
    void followLifecycle(const std::shared_ptr<Lifecycle>& lifecycle);

    void setChannelCount(int count);
    int channelCount() const { return static_cast<int>(channelPlay_.size()); }
    int playingCount() const { return static_cast<int>(plays_.size()); }

    int frequency() const { return frequency_; }
    int frameBytes() const { return frameBytes_; }

    void poll() override;

    // Used by SoundChannel.
    void stop(std::uint64_t playId);
    void setVolume(std::uint64_t playId, double volume);
    bool playing(std::uint64_t playId) const;

private:
    AudioMixer() = default;
    bool open();
    bool openDevice(std::string& failure);
    struct Play;
    void finish(std::uint64_t playId, bool byItself);

    bool active_ = true;
    bool silent_ = false;
    bool polling_ = false;
    int frequency_ = 0;
    int frameBytes_ = 0;
    std::uint64_t nextPlayId_ = 1;
    std::vector<std::uint64_t> channelPlay_; // play id on each channel, 0 when free
    std::unordered_map<std::uint64_t, std::unique_ptr<Play>> plays_;
    std::vector<std::uint64_t> ended_; // reused between polls
    std::weak_ptr<Lifecycle> lifecycle_;
    std::uint64_t activateListener_ = 0;
    std::uint64_t deactivateListener_ = 0;
    void unfollowLifecycle();
};

} // namespace engine
