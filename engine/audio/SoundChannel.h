#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class AudioMixer;

// One playing sound. Dropping the handle does not stop the sound.
class SoundChannel {
public:
    SoundChannel(std::weak_ptr<AudioMixer> mixer, std::uint64_t playId, int channel)
        : mixer_(std::move(mixer)), playId_(playId), channel_(channel) {}

    // Stops now; the completion callback does not run.
    void stop();
    // 0..1, applied at once.
    void setVolume(double volume);
    double volume() const { return volume_; }
    // True until the sound ends by itself or is stopped.
    bool playing() const;
    int channel() const { return channel_; }

private:
    std::weak_ptr<AudioMixer> mixer_;
    std::uint64_t playId_;
    int channel_;
    double volume_ = 1.0;
};

} // namespace engine
